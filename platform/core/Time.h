#pragma once

#include <cstdint>

namespace platform {

// The frame clock. Plain data owned by the Engine; game code may write only
// `timeScale`. Times are seconds; scaled time stands still at time scale 0.
struct Time {
  float timeScale = 1.0f;             // multiplier from real to game time; 0 pauses
  double time = 0.0;                  // scaled seconds since start-up
  float deltaTime = 0.0f;             // scaled seconds of the current frame
  float unscaledDeltaTime = 0.0f;     // real seconds of the current frame
  double realtimeSinceStartup = 0.0;  // sum of real frame times
  uint64_t frameCount = 0;            // number of the current frame; 0 is the first
  double fixedTime = 0.0;             // scaled time at the last fixed step

  static constexpr float fixedDeltaTime = 0.02f;          // physics and FixedUpdate step
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;  // cap on fixed-step catch-up
};

}  // namespace platform
