/*
 * Picks the network that plays a rewarded video and brings the outcome back to one payment point.
 * Of the networks tried here, only B is given a result callback, which leads through
 * HandleShowResult to GrantReward. Payment reaches the handler through the shared instance, so a
 * handler must be registered on that controller before a video finishes.
 */
#include "ads/RewardedAdsController.h"

#include "ads/AdEvents.h"
#include "ads/NetworkAAdapter.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"

namespace Log = platform::Log;
using ShowResult = platform::ads::NetworkB::ShowResult;

void RewardedAdsController::Awake() {
  if (!platform::ClaimFirstInstance(instance, *this)) return;
  GetObject().DontDestroyOnLoad();
}

void RewardedAdsController::ShowRewardedAd() {
  ++rewardedAdRequests;
  // One video at a time: a second tap that lands while one plays (or while
  // an interstitial covers the game) would start another network's video and
  // pay twice.
  if (GetEngine().ScreenTaken()) {
    Log::Info("rewarded video asked for while an ad is on the screen: refused");
    AdEvents::ShowShortToast(GetEngine(), "Video ad not available at this time");
    return;
  }
  platform::ads::AdNetworks& networks = platform::ads::AdNetworks::Of(GetEngine());
  bool shown = false;
  // The networks are tried in a fixed order and the first one ready wins. The flag is set only
  // after the show call returns, so a call that fails midway does not count as shown.
  const bool ran = GuardAdCall([&] {
    NetworkAAdapter* a = NetworkAAdapter::instance.Get();
    // The adapter and its ad can each be missing, so both are tested before the ad is asked
    // whether it is loaded.
    if (a && NetworkAAdapter::rewardedAd && NetworkAAdapter::rewardedAd->IsLoaded()) {
      a->ShowRewardedNetworkA();
      shown = true;
    } else if (networks.B().IsReady(platform::ads::NetworkB::kRewardedPlacement)) {
      // The result arrives once the video is over; the Ref lets the callback do nothing if this
      // controller has been destroyed by then.
      platform::Ref<RewardedAdsController> self = this;
      networks.B().Show(platform::ads::NetworkB::kRewardedPlacement, [self](ShowResult result) {
        if (self) self->HandleShowResult(result);
      });
      shown = true;
    } else if (networks.C().IsRewardedInterstitialReady()) {
      networks.C().ShowRewardedInterstitial();
      shown = true;
    }
  });
  // A failing network is no different, for the player, from one with nothing ready.
  if (!shown || !ran) AdEvents::ShowShortToast(GetEngine(), "Video ad not available at this time");
}

void RewardedAdsController::ShowRewarded() {
  ++rewardedRequests;
  if (GetEngine().ScreenTaken()) {
    Log::Info("rewarded video asked for while an ad is on the screen: refused");
    return;
  }
  if (NetworkAAdapter* a = NetworkAAdapter::instance.Get()) GuardAdCall([&] { a->ShowRewardedNetworkA(); });
}

// Only a finished video pays; a skipped or failed one ends in a toast and a log line.
void RewardedAdsController::HandleShowResult(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      GrantReward();
      AdEvents::ShowShortToast(GetEngine(), "Reward hase added");
      break;
    case ShowResult::Skipped:
      Log::Info("The ad was skipped before reaching the end.");
      AdEvents::ShowShortToast(GetEngine(), "try again to get reward");
      break;
    case ShowResult::Failed:
      AdEvents::ShowShortToast(GetEngine(), "The ad failed to load");
      Log::Error("The ad failed to be shown.");
      break;
  }
}

// Static, so that a network adapter can pay without holding a controller: it looks up the instance
// itself. With no controller or no handler, nothing is paid and the error is logged.
void RewardedAdsController::GrantReward() {
  RewardedAdsController* front = instance.Get();
  if (front && front->rewardHandler_) {
    // Calling the copy keeps the running function alive if it replaces rewardHandler_ through
    // SetRewardHandler; the new handler then serves the next video.
    auto handler = front->rewardHandler_;  // it may register another
    handler();
    return;
  }
  Log::Error("a rewarded video was watched, but no reward dispatch is registered to pay it");
}
