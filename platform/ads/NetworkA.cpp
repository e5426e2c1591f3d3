/*
 * Builds network A's ad objects on top of AdUnit: each one owns a unit, passes its calls on and
 * translates the unit's events into its own public handlers. NetworkA makes the units from one
 * shared core and does not use the unit ids it is given. The event lambdas hold a plain `this`, so
 * each destructor clears onEvent before it destroys the unit, which others may still hold. Load
 * and show calls pass through ThrowIfRaising first, so they can throw before the unit is asked to
 * do anything.
 */
#include "platform/ads/NetworkA.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdCallFailed.h"
#include "platform/ads/AdCore.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdUnit.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"

namespace platform::ads {

namespace {

// Reference-canvas pixels per density-independent unit: a phone held
// landscape is about a thousand units wide, the canvas 1280 pixels.
constexpr float kCanvasPixelsPerUnit = 1.25f;

// The handlers are public members the game may leave unset, and calling an empty std::function
// would throw.
void Call(const std::function<void()>& handler) {
  if (handler) handler();
}
void Call(const std::function<void(const std::string&)>& handler, const std::string& message) {
  if (handler) handler(message);
}

// Converts units to canvas pixels and picks the anchor, where (0, 0) is the bottom left and (1, 1)
// the top right. A 320 by 50 banner comes out as 400 by 62.5 pixels.
BannerRect PlaceBanner(AdSize size, AdPosition position) {
  BannerRect rect;
  // A width of 0 or less takes the full canvas, and wider requests are capped there: 1100 units
  // would be 1375 pixels and becomes 1280. The height has no cap.
  const float width = size.width <= 0 ? 1280.0f : std::min(1280.0f, size.width * kCanvasPixelsPerUnit);
  rect.size = {width, size.height * kCanvasPixelsPerUnit};
  switch (position) {
    case AdPosition::Bottom:
      rect.anchor = {0.5f, 0.0f};
      break;
    case AdPosition::Top:
      rect.anchor = {0.5f, 1.0f};
      break;
    case AdPosition::TopLeft:
      rect.anchor = {0.0f, 1.0f};
      break;
    case AdPosition::TopRight:
      rect.anchor = {1.0f, 1.0f};
      break;
    case AdPosition::BottomLeft:
      rect.anchor = {0.0f, 0.0f};
      break;
    case AdPosition::BottomRight:
      rect.anchor = {1.0f, 0.0f};
      break;
    case AdPosition::Center:
      rect.anchor = {0.5f, 0.5f};
      break;
  }
  return rect;
}

}  // namespace

// ============================================================================
// Banner
// ============================================================================

BannerView::BannerView(std::shared_ptr<AdUnit> unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position) {
  unit_->onEvent = [this](AdUnit::Event event, const std::string& message) {
    switch (event) {
      case AdUnit::Event::Loaded: {
        // Without a core there is no engine to put the strip on, so the event is dropped and
        // OnAdLoaded is not called.
        std::shared_ptr<AdCore> core = unit_->Core();
        if (!core) break;
        // Loading again replaces the strip; if the old one stayed, two would be on the screen and
        // only the newer could be reached through strip_.
        if (Object* old = strip_.Get()) old->Destroy();
        // The strip's click callback holds the unit weakly, so the strip does not keep the unit
        // alive and a click after the unit has gone does nothing.
        std::weak_ptr<AdUnit> weak = unit_;
        strip_ = &PresentBanner(core->engine, unit_->GetCreative(), PlaceBanner(size_, position_), [weak] {
          if (auto unit = weak.lock()) unit->Report(AdUnit::Event::Clicked);
        });
        Call(OnAdLoaded);
        break;
      }
      case AdUnit::Event::FailedToLoad:
        Call(OnAdFailedToLoad, message);
        break;
      case AdUnit::Event::Clicked:
        Call(OnAdOpening);
        Call(OnAdLeavingApplication);
        break;
      default:
        break;
    }
  };
}

// The handler is cleared first, so nothing the unit reports during Destroy can call into a banner
// that is being torn down.
BannerView::~BannerView() {
  unit_->onEvent = nullptr;
  Destroy();
}

void BannerView::LoadAd(const AdRequest&) {
  ThrowIfRaising(unit_->Behaviour(), unit_->GetNetwork(), AdKind::Banner, "load");
  unit_->Load();
}

// The strip may already be gone, hence the check on the handle. Resetting it makes Strip() return
// nullptr at once, and a second call finds no strip to remove.
void BannerView::Destroy() {
  unit_->Destroy();
  if (Object* strip = strip_.Get()) strip->Destroy();
  strip_.Reset();
}

Object* BannerView::Strip() const { return strip_.Get(); }

// ============================================================================
// Interstitial and rewarded
// ============================================================================

FullScreenAd::FullScreenAd(std::shared_ptr<AdUnit> unit) : unit_(std::move(unit)) {
  unit_->onEvent = [this](AdUnit::Event event, const std::string& message) {
    switch (event) {
      case AdUnit::Event::Loaded:
        Call(OnAdLoaded);
        break;
      case AdUnit::Event::FailedToLoad:
        Call(OnAdFailedToLoad, message);
        break;
      case AdUnit::Event::Opened:
        Call(OnAdOpening);
        break;
      // The handler gets this fixed text, whatever message came with the event.
      case AdUnit::Event::FailedToShow:
        Call(OnAdFailedToShow, "The ad is not loaded");
        break;
      case AdUnit::Event::Rewarded:
        Call(OnUserEarnedReward);
        break;
      case AdUnit::Event::Clicked:
        Call(OnAdLeavingApplication);
        break;
      case AdUnit::Event::Closed:
        Call(OnAdClosed);
        break;
      // There is no handler for a skip, so the game can tell only from OnUserEarnedReward not
      // having been called.
      case AdUnit::Event::Skipped:
        break;
    }
  };
}

// The unit may be held a little longer by work in flight; it must not call back into a gone face.
FullScreenAd::~FullScreenAd() {
  unit_->onEvent = nullptr;
  unit_->Destroy();
}

void FullScreenAd::LoadAd(const AdRequest&) {
  ThrowIfRaising(unit_->Behaviour(), unit_->GetNetwork(), unit_->GetKind(), "load");
  unit_->Load();
}

// Even this query can throw, so code that polls it must be ready for that; IsLoading does not go
// through the check.
bool FullScreenAd::IsLoaded() const {
  ThrowIfRaising(unit_->Behaviour(), unit_->GetNetwork(), unit_->GetKind(), "is-loaded");
  return unit_->IsLoaded();
}

bool FullScreenAd::IsLoading() const { return unit_->IsLoading(); }

// Hands the unit a shared pointer to this object, which lets the show outlast the caller's last
// reference. The object must therefore be owned by a shared_ptr, as the Create methods arrange;
// otherwise shared_from_this throws.
void FullScreenAd::Show() {
  ThrowIfRaising(unit_->Behaviour(), unit_->GetNetwork(), unit_->GetKind(), "show");
  unit_->Show(shared_from_this());
}

void FullScreenAd::Destroy() { unit_->Destroy(); }

// ============================================================================
// Native
// ============================================================================

void NativeAd::RegisterCallToActionObject(Object& object) {
  // A Button already on the object is reused and its other click handlers stay. Register an object
  // once per ad: each call appends another handler, and a tap counts once for each.
  Button* button = object.GetComponent<Button>();
  if (!button) button = object.AddComponent<Button>();
  std::weak_ptr<int> alive = alive_;
  button->onClick.push_back([this, alive] {
    // Expiry has to be tested first: destroyed_ is a member and cannot be read once the ad is
    // gone. After Destroy the handler stays on the button but no longer counts taps.
    if (alive.expired() || destroyed_) return;
    ++clicks_;
    Log::Info("native ad: call to action '" + callToAction + "' tapped");
  });
}

AdLoader::AdLoader(std::shared_ptr<AdUnit> unit) : unit_(std::move(unit)) {
  // Each Loaded event builds a new NativeAd from the unit's creative. The loader keeps no
  // reference, so the ad lives only as long as the game holds it.
  unit_->onEvent = [this](AdUnit::Event event, const std::string& message) {
    if (event == AdUnit::Event::FailedToLoad) Call(OnAdFailedToLoad, message);
    if (event != AdUnit::Event::Loaded || !OnNativeAdLoaded) return;
    const Creative& creative = unit_->GetCreative();
    auto ad = std::make_shared<NativeAd>();
    // The list stays empty when the behaviour switches images off or the creative has none, so a
    // layout must cope without a picture.
    if (unit_->Behaviour().images && !creative.image.empty()) ad->images.push_back(creative.image);
    ad->headline = creative.headline;
    ad->body = creative.body;
    ad->callToAction = creative.callToAction;
    ad->adChoicesLogo = creative.adChoices;
    OnNativeAdLoaded(ad);
  };
}

AdLoader::~AdLoader() {
  unit_->onEvent = nullptr;
  unit_->Destroy();
}

void AdLoader::LoadAd(const AdRequest&) {
  ThrowIfRaising(unit_->Behaviour(), unit_->GetNetwork(), AdKind::Native, "load");
  unit_->Load();
}

// ============================================================================
// Network
// ============================================================================

void NetworkA::Initialize(const std::string& appId) {
  appId_ = appId;
  initialized_ = true;
}

double NetworkA::DeviceScale() const { return core_->settings.deviceScale; }

// The height is 15 percent of the width, rounded and held between 50 and 90: width 320 gives 48
// and so 50, 480 gives 72, and 728 gives 109 and so 90.
AdSize NetworkA::AnchoredAdaptiveBannerSize(int width) const {
  // Landscape: about a seventh of the width, between a phone banner's and a leaderboard's height.
  const int height = std::clamp(static_cast<int>(std::lround(width * 0.15)), 50, 90);
  return {width, height};
}

std::shared_ptr<BannerView> NetworkA::CreateBanner(const std::string&, AdSize size, AdPosition position) {
  return std::make_shared<BannerView>(AdUnit::Create(core_, Network::A, AdKind::Banner), size, position);
}

// InterstitialAd and RewardedAd name the same class; the kind given to the unit is what sets them
// apart.
std::shared_ptr<InterstitialAd> NetworkA::CreateInterstitial(const std::string&) {
  return std::make_shared<FullScreenAd>(AdUnit::Create(core_, Network::A, AdKind::Interstitial));
}

std::shared_ptr<RewardedAd> NetworkA::CreateRewarded(const std::string&) {
  return std::make_shared<FullScreenAd>(AdUnit::Create(core_, Network::A, AdKind::Rewarded));
}

std::shared_ptr<AdLoader> NetworkA::CreateNativeLoader(const std::string&) {
  return std::make_shared<AdLoader>(AdUnit::Create(core_, Network::A, AdKind::Native));
}

}  // namespace platform::ads
