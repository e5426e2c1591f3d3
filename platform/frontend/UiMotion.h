#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiLayout.h"

namespace platform {

class UiInput;

// Where an element is drawn this frame relative to its laid-out rectangle:
// p' = scale * p + translate (window pixels), and how opaque it is. Parents'
// motion carries their children along.
struct UiAffine {
  float scale = 1.0f;
  glm::vec2 translate{0.0f};
  float alpha = 1.0f;

  glm::vec2 Apply(glm::vec2 p) const { return p * scale + translate; }
  ScreenRect Apply(const ScreenRect& r) const { return {Apply(r.min), r.size * scale}; }
};

// The UI's small motions, all on real (unscaled) time so they run in a paused
// game: panels pop in over 0.2 s when shown (full-screen layers fade, the cards
// on them scale up; an opaque full-screen picture is there at once), a held button dips to 95 %, and elements
// with an Animator follow its clock (short clips pop, long ones rise and fade, loops bob). An element's own
// transform scale (x) scales it about its centre as well.
class UiMotion {
 public:
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kPressedScale = 0.95f;

  // `now` in seconds; `input` may be null (no pointer). Fills `out`, one per element.
  void Update(const std::vector<UiElement>& layout, double now, const UiInput* input,
              std::vector<UiAffine>& out);

 private:
  enum class Entrance { None, Fade, Pop };
  struct Seen {
    double appearedAt = 0.0;
    Entrance entrance = Entrance::None;
    uint64_t stamp = 0;
  };
  std::unordered_map<uint64_t, Seen> seen_;
  std::vector<char> newlyShown_;
  uint64_t stamp_ = 0;
};

}  // namespace platform
