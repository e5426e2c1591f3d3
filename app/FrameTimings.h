#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform {
class Engine;
}

// Writes to the log how long the app took to show its first scenes and how a
// scene load spread over frames: from start-up to the first drawn frame of
// each of the first two scenes, and for every load, from the frame that asked
// for it to the first drawn frame of the new scene, its whole main-thread time
// and its longest frame; at the end, the peak resident memory. Wall-clock measurement for people, never for
// game logic.
class FrameTimings {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameTimings(Clock::time_point start) : start_(start), frameStart_(start) {}

  // Around each frame the app runs: before the engine's frame, and once it is drawn.
  void FrameBegins();
  void FrameDrawn(const platform::Engine& engine);
  // At the end of the run: the most memory the process ever held.
  void RunEnds() const;

 private:
  double MillisecondsSince(Clock::time_point t) const;

  Clock::time_point start_;
  Clock::time_point frameStart_;
  std::string lastScene_;
  int scenesSeen_ = 0;
  bool switched_ = false;  // the last frame ended by switching scenes
  bool loading_ = false;
  int loadFrames_ = 0;
  double loadBusy_ = 0.0, loadLongest_ = 0.0;  // milliseconds
  Clock::time_point loadAskedAt_;
};
