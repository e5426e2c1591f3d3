#pragma once

// Whether the next gameplay run should teach the first lesson: asked for by
// the level grid (the first start of city level 0), the settings' replay and
// the command line's --lesson; taken, and so cleared, by the run that starts
// next, whatever level it plays. Main thread only.
namespace LessonRequest {

inline bool& Pending() {
  static bool pending = false;
  return pending;
}

inline void Ask() { Pending() = true; }

// True once after Ask().
inline bool Take() {
  const bool asked = Pending();
  Pending() = false;
  return asked;
}

}  // namespace LessonRequest
