#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {
class Object;
}

namespace platform::ads {

class AdCore;
class AdUnit;

// Where a banner sits on the screen.
enum class AdPosition { Bottom, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in density-independent units; width 0 spans the screen.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize SmartBanner() { return {0, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
  static AdSize IABBanner() { return {468, 60}; }
  static AdSize Leaderboard() { return {728, 90}; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Test devices are told apart so they never count as real impressions.
struct AdRequest {
  std::vector<std::string> testDevices;
};

// Network A's banner: shown as a strip once loaded, until destroyed. The
// handlers run on the main thread.
class BannerView {
 public:
  BannerView(std::shared_ptr<AdUnit> unit, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  // Takes the strip off the screen; a load under way never answers.
  void Destroy();
  // The strip on the screen, or nullptr before it loaded and after Destroy.
  Object* Strip() const;
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }

 private:
  std::shared_ptr<AdUnit> unit_;
  AdSize size_;
  AdPosition position_;
  Ref<Object> strip_;
};

// Network A's interstitial and rewarded ads: load, then show over the whole
// screen. Rewarded ones earn their reward when their countdown ends. The
// handlers run on the main thread; OnUserEarnedReward only for rewarded ads.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  explicit FullScreenAd(std::shared_ptr<AdUnit> unit);
  ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const std::string& message)> OnAdFailedToShow;
  std::function<void()> OnUserEarnedReward;
  std::function<void()> OnAdClosed;
  std::function<void()> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  bool IsLoading() const;
  // The ad plays on, and is heard from, even if the face is dropped meanwhile.
  void Show();
  // Drops the ad, loading or loaded; nothing more is heard from it. One on
  // the screen plays on to its close.
  void Destroy();

 private:
  std::shared_ptr<AdUnit> unit_;
};
using InterstitialAd = FullScreenAd;
using RewardedAd = FullScreenAd;

// A native ad: content for the game to lay out itself. The pictures are UI
// sprite names.
class NativeAd {
 public:
  std::vector<std::string> images;  // may be empty
  std::string headline;
  std::string body;
  std::string callToAction;
  std::string adChoicesLogo;

  // Makes `object` the ad's call-to-action: a tap on it is the ad's click.
  void RegisterCallToActionObject(Object& object);
  void Destroy() { destroyed_ = true; }
  bool IsDestroyed() const { return destroyed_; }
  int Clicks() const { return clicks_; }

 private:
  bool destroyed_ = false;
  int clicks_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // lets a registered button outlive the ad safely
};

// Requests native ads of one unit.
class AdLoader {
 public:
  explicit AdLoader(std::shared_ptr<AdUnit> unit);
  ~AdLoader();
  AdLoader(const AdLoader&) = delete;
  AdLoader& operator=(const AdLoader&) = delete;

  std::function<void(std::shared_ptr<NativeAd> ad)> OnNativeAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;

  void LoadAd(const AdRequest& request);

 private:
  std::shared_ptr<AdUnit> unit_;
};

// Network A: banners, interstitials, rewarded and native ads.
class NetworkA {
 public:
  explicit NetworkA(std::shared_ptr<AdCore> core) : core_(std::move(core)) {}

  // The game pauses while a full-screen ad covers it (phones send it to the background).
  void SetPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
  bool PauseOnBackground() const { return pauseOnBackground_; }
  void Initialize(const std::string& appId);
  bool IsInitialized() const { return initialized_; }
  const std::string& AppId() const { return appId_; }

  // Pixels per density-independent unit.
  double DeviceScale() const;
  // The anchored adaptive banner for the current orientation at `width` units.
  AdSize AnchoredAdaptiveBannerSize(int width) const;

  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId);
  std::shared_ptr<AdLoader> CreateNativeLoader(const std::string& unitId);

 private:
  std::shared_ptr<AdCore> core_;
  bool pauseOnBackground_ = false;
  bool initialized_ = false;
  std::string appId_;
};

}  // namespace platform::ads
