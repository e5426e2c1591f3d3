#pragma once

#include <functional>

#include "platform/ads/NetworkB.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The one front through which every screen asks for a rewarded video. It
// picks the network that has one ready and reports network B's outcome.
// Whatever network plays it, a video watched to the end ends in the reward
// handler that the reward dispatch registers; the asking screen has left its
// mark before asking. The first controller to wake is `instance`; its object
// survives scene changes.
class RewardedAdsController : public platform::Component {
 public:
  static inline platform::Ref<RewardedAdsController> instance;

  int rewardedRequests = 0;    // ShowRewarded calls so far (tests, diagnostics)
  int rewardedAdRequests = 0;  // ShowRewardedAd calls so far

  void Awake() override;

  // Any network with a video ready (A, then B's "rewardedVideo", then C's
  // rewarded interstitial); else the toast "Video ad not available at this time".
  // Refused, with the same toast, while a full-screen ad is on the screen.
  void ShowRewardedAd();
  // Network A only; when nothing is loaded the player sees nothing and a load
  // starts. Refused while a full-screen ad is on the screen.
  void ShowRewarded();
  // Network B's result for its rewarded video.
  void HandleShowResult(platform::ads::NetworkB::ShowResult result);

  // Who pays for a watched video: called once per completed video, on the
  // main thread. One handler; a later registration replaces it.
  void SetRewardHandler(std::function<void()> handler) { rewardHandler_ = std::move(handler); }
  // The grant of every completion path (networks A, B and C).
  static void GrantReward();

 private:
  std::function<void()> rewardHandler_;
};
