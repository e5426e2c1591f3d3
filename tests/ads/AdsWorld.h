#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "ads/Adscaller_Kest.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/net/Ping.h"

#include "shell/GameEvents.h"
#include "support/RunProcess.h"

// The app's ad services, started as the app starts them (the boot scene), on
// networks that behave as an "ads" block of deployment settings says, with a
// remote priority table, a reachability flag, and a ping the test answers.
// Time advances only when the test says so, in frames of 1/64 s.
class AdsWorld {
 public:
  static constexpr double kFrame = 1.0 / 64.0;

  struct Options {
    std::string ads = "{}";   // the "ads" block
    std::string remoteTable;  // a kept remote configuration; empty: the bundled defaults
    bool reachable = true;
    int pingMs = 10;  // the reply time of every ping; -1: no echo
    bool closeAfterLength = true;
    bool policyAccepted = true;  // on an earlier launch: the networks start at once
  };

  explicit AdsWorld(const Options& options);
  AdsWorld() : AdsWorld(Options{}) {}
  ~AdsWorld();

  void Frames(int count);
  // Runs frames until no full-screen ad is on the screen (they close by
  // themselves after their length here): a panel under an ad its click
  // started takes no clicks until then.
  void UntilAdsClosed(int limit = 1200);
  // A placement of `kind` on a panel that is not yet enabled.
  Adscaller_Kest& Placement(Adscaller_Kest::AdLocation kind);
  // Enables the placement's panel (again) and lets the check answer.
  void Enable(Adscaller_Kest& placement, int frames = 3);

  // The "Ad" events since the world started, as "B interstitial shown @GameEnd".
  std::vector<std::string> Steps() const;
  // Only those of one placement, without it: "A interstitial requested".
  std::vector<std::string> StepsOf(const std::string& placement) const;
  // What a placement asked the networks for: its "requested" and "shown" steps.
  std::vector<std::string> AsksOf(const std::string& placement) const;
  std::vector<std::string> Toasts() const;
  int PingsStarted() const { return pingsStarted_; }
  bool Logged(const std::string& text) const;
  bool Clicked(const std::string& button);

  std::vector<std::string> log;  // declared first: captures until the very end
  TempDir data;
  struct Event {
    std::string name;
    nlohmann::json fields;
  };
  std::vector<Event> events;
  platform::Engine engine;

 private:
  int listener_ = 0;
  int pingsStarted_ = 0;
};
