#pragma once

#include <exception>
#include <string>

#include "platform/device/Log.h"

namespace platform {
class Engine;
namespace ads {
class AdNetworks;
}
}  // namespace platform

// What the ads tell the game's event log: one "Ad" event per step of an ad
// ({"network": "B", "kind": "interstitial", "placement": "GameEnd", "what":
// "shown"}) and a "Toast" event with each toast's text.
namespace AdEvents {

// From now on every step the networks take is an "Ad" event.
void Forward(platform::ads::AdNetworks& networks);

// The short toast of the ads and rewards, with its "Toast" event.
void ShowShortToast(platform::Engine& engine, const std::string& text);

}  // namespace AdEvents

// Runs a call into an ad network for which nobody above is waiting to catch a
// failure (start-ups, event handlers, buttons): a failure is written to the
// error log and the call ends. Returns whether it ran through.
template <class Call>
bool GuardAdCall(Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& failure) {
    platform::Log::Error(failure.what());
    return false;
  }
}
