#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

// The game's part of the daily-prize panel: after a coin day is claimed the
// player may watch a rewarded video for the same amount again. Sits on the
// panel beside the package's DailyRewards and hooks into its claim.
class DailyRewardOffer : public platform::Component {
 public:
  int32_t tempDay = 0;  // the day claimed last since launch; 0 before any
  platform::Ref<platform::Object> doubleRewardButton;
  platform::Ref<platform::Text> menuCoinsText;  // the main menu's balance

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // The double-reward button: marks the video as the daily panel's and asks for it.
  void WatchVideo();
  // The video finished for the daily panel: pays the bonus of `tempDay`.
  void RewardUser();

 private:
  int rewardRegistration_ = 0;  // with the reward dispatch, while the panel is open
};
