#pragma once

#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {
class Engine;
}

// Whether the ad networks may start. Nothing is asked of them (no start-up,
// no request, no "Loading ad" pill) until the player has accepted the privacy
// policy: at once on a launch that finds the acceptance stored, when the
// player accepts on the first one, never after a decline. A run that skips the
// menus (the command line's development path) skips the question too.
class AdConsent : public platform::EngineSystem {
 public:
  static AdConsent& Of(platform::Engine& engine);
  explicit AdConsent(platform::Engine& engine) : engine_(engine) {}

  // The acceptance is stored, or this run does not ask.
  bool Given() const;
  // Runs `start` now when consent is given, else once it is (main thread).
  void WhenGiven(std::function<void()> start);
  // The player accepted; the caller has stored it. Runs what waited.
  void Accepted();
  // This run does not ask: what waits runs now.
  void Skip();

 private:
  void RunWaiting();
  platform::Engine& engine_;
  bool skipped_ = false;
  std::vector<std::function<void()>> waiting_;
};
