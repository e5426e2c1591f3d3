#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

// The one front through which every rewarded video is asked for. Until the
// ad networks are wired in it only counts the requests; a watched video
// arrives as a call of the asking screen's RewardUser.
class RewardedAdsController : public platform::Component {
 public:
  static inline platform::Ref<RewardedAdsController> instance;

  int rewardedRequests = 0;    // ShowRewarded calls (revive, extra time, store)
  int rewardedAdRequests = 0;  // ShowRewardedAd calls (double reward)

  void Awake() override {
    if (!platform::ClaimFirstInstance(instance, *this)) return;
    GetObject().DontDestroyOnLoad();
  }
  void ShowRewarded() { ++rewardedRequests; }
  void ShowRewardedAd() { ++rewardedAdRequests; }
};
