/*
 * Calls the ad networks directly, one method to a button, with no fallback from one network to
 * another. For network C the same button shows an ad that is ready or else starts loading one, so
 * a first press may just load and a later one show. The interstitial tests of A and B do nothing
 * when no ad is ready.
 */
#include "ads/Test_AdsCaller.h"

#include "ads/AdEvents.h"
#include "ads/Native_AdsController.h"
#include "ads/NetworkAAdapter.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"

using platform::ads::AdNetworks;
using platform::ads::NetworkB;

void Test_AdsCaller::NativeAdsCall() {
  if (Native_AdsController* native = native_AdsController.Get()) native->RequestNativeAd();
}

void Test_AdsCaller::BannerRequest() {
  if (NetworkAAdapter* a = NetworkAAdapter::instance.Get()) a->RequestBanner();
}

void Test_AdsCaller::TestNetworkCInterstitial() {
  platform::ads::NetworkC& c = AdNetworks::Of(GetEngine()).C();
  // The readiness question sits inside the guard as well, because it is itself a call into the
  // network.
  GuardAdCall([&] {
    if (c.HasPreloadedInterstitial())
      c.ShowPreloadedInterstitial();
    else
      c.PreloadInterstitial();
  });
}

void Test_AdsCaller::TestNetworkCRewarded() {
  platform::ads::NetworkC& c = AdNetworks::Of(GetEngine()).C();
  GuardAdCall([&] {
    if (c.IsRewardedInterstitialReady())
      c.ShowRewardedInterstitial();
    else
      c.LoadRewardedInterstitial();
  });
}

void Test_AdsCaller::TestNetworkAInterstitial() {
  NetworkAAdapter* a = NetworkAAdapter::instance.Get();
  if (!a) return;
  GuardAdCall([&] {
    if (a->IsInterstitialReady()) a->ShowInterstitial();
  });
}

void Test_AdsCaller::TestNetworkARewardedVideo() {
  // Needs no readiness test: with nothing loaded, ShowRewardedNetworkA starts a load instead.
  if (NetworkAAdapter* a = NetworkAAdapter::instance.Get()) GuardAdCall([&] { a->ShowRewardedNetworkA(); });
}

void Test_AdsCaller::TestNetworkBInterstitial() {
  NetworkB& b = AdNetworks::Of(GetEngine()).B();
  GuardAdCall([&] {
    // Asks and shows without naming a placement, unlike the rewarded test below, which must pass
    // the same placement to both calls.
    if (b.IsReady()) b.Show();
  });
}

void Test_AdsCaller::TestNetworkBRewarded() {
  NetworkB& b = AdNetworks::Of(GetEngine()).B();
  platform::Ref<Test_AdsCaller> self = this;
  GuardAdCall([&] {
    if (b.IsReady(NetworkB::kRewardedPlacement))
      b.Show(NetworkB::kRewardedPlacement, [self](NetworkB::ShowResult result) {
        // The Ref is tested because the result may come after this panel is gone.
        if (self) self->HandleShowResult(result);
      });
  });
}

// Finished does not call GrantReward here, so a network B video tried from this panel never
// reaches the reward handler.
void Test_AdsCaller::HandleShowResult(NetworkB::ShowResult result) {
  switch (result) {
    case NetworkB::ShowResult::Finished:
      platform::Log::Info("The ad was successfully shown.");
      break;
    case NetworkB::ShowResult::Skipped:
      platform::Log::Info("The ad was skipped before reaching the end.");
      break;
    case NetworkB::ShowResult::Failed:
      platform::Log::Error("The ad failed to be shown.");
      break;
  }
}
