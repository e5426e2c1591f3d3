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
// and its longest frame; at the end, the peak resident memory and, in a build
// that counts them (app/FrameAllocations.h), the main thread's heap
// allocations per steady frame. Wall-clock measurement for people, never for
// game logic.
class FrameTimings {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameTimings(Clock::time_point start) : start_(start), frameStart_(start) {}

  // Around each frame the app runs: before the engine's frame, and once it is drawn.
  void FrameBegins();
  void FrameDrawn(const platform::Engine& engine);
  // The frame printed game events: it builds their JSON, so it is not a steady one.
  void FramePrintedEvents() { printedEvents_ = true; }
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

  // Frames from this one on (the countdown is over, the vehicle is driving)
  // without a game event or a scene load are the steady ones.
  static constexpr uint64_t kSteadyFrom = 300;
  void CountAllocations(const platform::Engine& engine);
  struct Tally {
    uint64_t sum = 0, worst = 0;
    void Add(uint64_t made);
    std::string PerFrame(uint64_t frames) const;
  };
  uint64_t gameAtFrameStart_ = 0, allAtFrameStart_ = 0;
  bool printedEvents_ = false;
  uint64_t steadyFrames_ = 0;
  Tally game_, all_;
};
