#pragma once

#include <cstdint>
#include <string>

#include "platform/ads/NetworkC.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The game's side of ad network C: starts it, and listens to its event
// messages (the network calls onNetworkCEventReceived on the object named at
// start-up). A reward approval pays through the rewarded front's grant; the
// display and hide messages mute and restore all game audio; failed
// rewarded loads are retried, without end in the menu and at most 100 times
// elsewhere. The first adapter to wake is the one; its object survives scene changes.
class NetworkCAdapter : public platform::Component, public platform::ads::NetworkCListener {
 public:
  static inline platform::Ref<NetworkCAdapter> instance;
  static inline std::string sdkKey;  // from AdsIds_Kest

  int32_t MenuSceneName = 1;  // the build index of the menu scene, despite the name
  int32_t count = 0;          // rewarded load retries since the last message in the menu

  static constexpr int32_t kMaxRetries = 100;

  void Awake() override;
  void Start() override;
  void onNetworkCEventReceived(const std::string& ev) override;

 private:
  // The network's start-up and first loads, once the player agreed to ads.
  void StartNetwork();
};
