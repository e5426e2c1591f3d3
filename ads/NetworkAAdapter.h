#pragma once

#include <memory>
#include <string>

#include "ads/BannerOptions.h"
#include "platform/ads/NetworkA.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The game's side of ad network A: the banner during play, the interstitial
// the placements show, and network A's rewarded ads. Its object survives
// scene changes; the first adapter to wake is the one (`instance`), later
// copies remove themselves. The identifiers come from the configuration
// holder (AdsIds_Kest) before the adapter starts.
//
// IsInterstitialReady and ShowInterstitial let a network failure through to
// the placement that asked (it logs it and ends); every other operation
// catches and logs its own.
class NetworkAAdapter : public platform::Component {
 public:
  static inline platform::Ref<NetworkAAdapter> instance;

  // --- class-level: handed over by AdsIds_Kest ---
  static inline std::string bannerID;
  static inline std::string interstitialID;
  static inline std::string appId;
  static inline std::string rewardedAdID;
  static inline std::string testDeviceId;  // the one test device every request names
  static inline BannerSize bannerSize = BannerSize::Banner;
  static inline BannerPosition bannerPosition = BannerPosition::Bottom;

  // --- class-level: filled at start-up and by the operations ---
  static inline std::shared_ptr<platform::ads::BannerView> bannerView;
  static inline std::shared_ptr<platform::ads::InterstitialAd> interstitial;
  static inline std::shared_ptr<platform::ads::RewardedAd> rewardedAd;
  static inline platform::ads::AdSize adSize;
  static inline platform::ads::AdPosition adPosition = platform::ads::AdPosition::Bottom;

  int bannerRequests = 0;  // RequestBanner calls so far (tests, diagnostics)
  int bannerRemovals = 0;  // DestroyBanner calls so far

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RequestBanner();
  void DestroyBanner();
  void RequestInterstitial();
  bool IsInterstitialReady();
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();
  void ShowRewardedNetworkA();
  platform::ads::AdRequest CreateAdRequest() const;

  // The banner size network A is asked for (Adaptive: at the safe area's width).
  platform::ads::AdSize BannerAdSize();

 private:
  // The network's start-up and first loads, once the player agreed to ads.
  void StartNetwork();
};
