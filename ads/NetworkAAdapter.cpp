/*
 * Runs network A's banner, interstitial and rewarded ad for the one adapter that claimed the
 * instance. Start waits for consent, then StartNetwork initializes the network, fixes the banner's
 * size and position, and loads the first interstitial and rewarded ad. From there each kind of
 * full-screen ad asks for its successor when it closes. The ad objects and settings are
 * class-level, so the identifiers must be in place before StartNetwork reads them.
 */
#include "ads/NetworkAAdapter.h"

#include "ads/AdConsent.h"
#include "ads/AdEvents.h"
#include "ads/RewardedAdsController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"

namespace Log = platform::Log;
namespace ads = platform::ads;

namespace {

ads::NetworkA& Network(platform::Engine& engine) { return ads::AdNetworks::Of(engine).A(); }

}  // namespace

void NetworkAAdapter::Awake() {
  if (!platform::ClaimFirstInstance(instance, *this)) return;
  GetObject().DontDestroyOnLoad();
}

void NetworkAAdapter::Start() {
  // A copy that lost the claim in Awake may still get here; it must not start the network a second
  // time.
  if (instance.Get() != this) return;
  platform::Ref<NetworkAAdapter> self = this;
  AdConsent::Of(GetEngine()).WhenGiven([self] {
    // Consent may come long after Start, so the adapter is looked up again and nothing happens if
    // it has gone.
    if (NetworkAAdapter* adapter = self.Get()) adapter->StartNetwork();
  });
}

void NetworkAAdapter::StartNetwork() {
  ads::NetworkA& network = Network(GetEngine());
  network.SetPauseOnBackground(true);
  network.Initialize(appId);
  // The cast carries over the bare number, so the order of BannerPosition must keep matching the
  // network's own enum.
  adPosition = static_cast<ads::AdPosition>(bannerPosition);
  adSize = BannerAdSize();
  RequestInterstitial();
  CreateAndLoadRewardedAd();
}

// The ad objects belong to this engine's networks; they go with the adapter.
void NetworkAAdapter::OnDestroy() {
  // The ad objects are shared by the class, so a discarded copy must leave them to the adapter
  // that is in use.
  if (instance.Get() != this) return;
  bannerView.reset();
  interstitial.reset();
  rewardedAd.reset();
}

ads::AdSize NetworkAAdapter::BannerAdSize() {
  switch (bannerSize) {
    case BannerSize::Banner:
      return ads::AdSize::Banner();
    case BannerSize::SmartBanner:
      return ads::AdSize::SmartBanner();
    case BannerSize::MediumRectangle:
      return ads::AdSize::MediumRectangle();
    case BannerSize::IABBanner:
      return ads::AdSize::IABBanner();
    case BannerSize::Leaderboard:
      return ads::AdSize::Leaderboard();
    case BannerSize::Adaptive:
      break;
  }
  const platform::Device& device = GetEngine().device;
  // A safe area of 0 counts as unknown and the full screen width is used instead.
  const int pixels = device.safeAreaWidth > 0 ? device.safeAreaWidth : device.screenWidth;
  // Turns pixels into the network's density-independent units and drops the fraction: 1080 pixels
  // at a scale of 2.625 give 411.
  const int width = static_cast<int>(pixels / Network(GetEngine()).DeviceScale());
  Log::Info("requesting width: " + std::to_string(width));
  return Network(GetEngine()).AnchoredAdaptiveBannerSize(width);
}

ads::AdRequest NetworkAAdapter::CreateAdRequest() const {
  ads::AdRequest request;
  if (!testDeviceId.empty()) request.testDevices.push_back(testDeviceId);
  return request;
}

// ============================================================================
// Banner
// ============================================================================

void NetworkAAdapter::RequestBanner() {
  // Counted before the consent check, so calls that end without a request are included.
  ++bannerRequests;
  if (!AdConsent::Of(GetEngine()).Given()) return;
  GuardAdCall([&] {
    if (bannerView) bannerView->Destroy();
    bannerView = Network(GetEngine()).CreateBanner(bannerID, adSize, adPosition);
    bannerView->OnAdLoaded = [] { Log::Info("HandleAdLoaded event received."); };
    bannerView->OnAdFailedToLoad = [](const std::string& message) {
      Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerView->OnAdOpening = [] { Log::Info("HandleAdOpened event received"); };
    bannerView->OnAdClosed = [] { Log::Info("HandleAdClosed event received"); };
    bannerView->OnAdLeavingApplication = [] { Log::Info("HandleAdLeftApplication event received"); };
    bannerView->LoadAd(CreateAdRequest());
  });
}

void NetworkAAdapter::DestroyBanner() {
  ++bannerRemovals;
  if (bannerView) bannerView->Destroy();
}

// ============================================================================
// Interstitial
// ============================================================================

void NetworkAAdapter::RequestInterstitial() {
  GuardAdCall([&] {
    if (interstitial) interstitial->Destroy();
    interstitial = Network(GetEngine()).CreateInterstitial(interstitialID);
    platform::Ref<NetworkAAdapter> self = this;
    // The handlers are attached before LoadAd, so an outcome reported during the load is not
    // missed.
    interstitial->OnAdLoaded = [] { Log::Info("HandleInterstitialLoaded event received."); };
    interstitial->OnAdFailedToLoad = [](const std::string& message) {
      Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
    };
    interstitial->OnAdOpening = [] { Log::Info("HandleInterstitialOpened event received"); };
    interstitial->OnAdClosed = [self] {
      if (self) self->RequestInterstitial();
      Log::Info("HandleInterstitialClosed event received");
    };
    interstitial->OnAdLeavingApplication = [] {
      Log::Info("HandleInterstitialLeftApplication event received");
    };
    interstitial->LoadAd(CreateAdRequest());
  });
}

bool NetworkAAdapter::IsInterstitialReady() {
  if (interstitial && interstitial->IsLoaded()) return true;
  // Asking is not a pure query: without a loaded ad it replaces the current interstitial with a
  // new request and still answers false. The fresh ad can only serve a later call.
  RequestInterstitial();
  return false;
}

void NetworkAAdapter::ShowInterstitial() {
  // If Show throws, the exception goes to the caller and the request below is skipped.
  if (interstitial) interstitial->Show();
  RequestInterstitial();
}

// ============================================================================
// Rewarded
// ============================================================================

void NetworkAAdapter::CreateAndLoadRewardedAd() {
  GuardAdCall([&] {
    rewardedAd = Network(GetEngine()).CreateRewarded(rewardedAdID);
    platform::Ref<NetworkAAdapter> self = this;
    rewardedAd->OnUserEarnedReward = [self] {
      // The reward and its toast both depend on the adapter still being there, since the toast
      // needs its engine.
      if (!self) return;
      RewardedAdsController::GrantReward();
      AdEvents::ShowShortToast(self->GetEngine(), "Reward hase added");
    };
    rewardedAd->OnAdClosed = [self] {
      // Closing starts the next load whether or not a reward was earned, as the two events are
      // handled apart.
      if (self) self->CreateAndLoadRewardedAd();
    };
    rewardedAd->LoadAd(CreateAdRequest());
  });
}

void NetworkAAdapter::ShowRewardedNetworkA() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  // Nothing is shown on this call, even if the new ad loads soon after; the player has to ask
  // again.
  CreateAndLoadRewardedAd();
  Log::Info("Rewarded ad is not ready yet");
}
