#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

// The coin store over the menu: four coin packs bought with rewarded videos.
// Packs 1 and 4 pay after one video; packs 2 and 3 after a series of 5 and 10,
// counted on the panel. The counters live as long as the menu scene; the
// pack asked for last is remembered for the reward dispatch.
class Store : public platform::Component {
 public:
  platform::Ref<platform::Text> coinsText;
  platform::Ref<platform::Text> reward1Text;
  platform::Ref<platform::Text> reward2Text;
  platform::Ref<platform::Text> reward3Text;
  platform::Ref<platform::Object> storePanel;
  int32_t v2Count = 0;
  int32_t v3Count = 0;
  int32_t currentReward = 0;  // the pack whose video was started last, 1..4; 0 none yet
  static constexpr int32_t v1Target = 1;
  static constexpr int32_t v2Target = 5;
  static constexpr int32_t v3Target = 10;

  // What each pack pays (coins).
  static constexpr int32_t kPack1Coins = 1000;
  static constexpr int32_t kPack2Coins = 2000;
  static constexpr int32_t kPack3Coins = 10000;
  static constexpr int32_t kPack4Coins = 100;

  void RewardCoinPack1() { StartPack(1); }
  void RewardCoinPack2() { StartPack(2); }
  void RewardCoinPack3() { StartPack(3); }
  void RewardCoinPack4() { StartPack(4); }
  // A rewarded video finished for the store: pays or counts `currentReward`'s pack.
  void RewardUser();
  void OpenStore();
  void CloseStore();

  // Each time the panel is shown.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int rewardRegistration_ = 0;  // with the reward dispatch, while the store is open
  void StartPack(int32_t pack);
  void ShowBalance();
  void ShowProgress();
};
