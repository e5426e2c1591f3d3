/*
 * Loads one native ad at a time and copies its parts into the panel. OnEnable hides the panel and
 * starts a request, the loader's callbacks record the outcome, and the next Update that sees
 * unifiedNativeAdLoaded fills the widgets and shows the panel.
 */
#include "ads/Native_AdsController.h"

#include "ads/AdConsent.h"
#include "ads/AdEvents.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Native_AdsController::OnEnable() {
  platform::SetActive(nativePanel, false);
  if (adStatus != AdStatus::Progress) RequestNativeAd();
}

void Native_AdsController::RequestNativeAd() {
  ++requests;
  if (nativeAd) nativeAd->Destroy();
  nativeAd.reset();
  if (!AdConsent::Of(GetEngine()).Given()) {
    // Failed, unlike Progress, lets the next OnEnable try again.
    adStatus = AdStatus::Failed;  // nothing is asked before the policy is accepted
    return;
  }
  // Set before the load begins, so a callback that fires during LoadAd has the last word on the
  // status.
  adStatus = AdStatus::Progress;
  platform::Ref<Native_AdsController> self = this;
  const bool asked = GuardAdCall([&] {
    loader_ = platform::ads::AdNetworks::Of(GetEngine()).A().CreateNativeLoader(nativeAdsID);
    loader_->OnNativeAdLoaded = [self](std::shared_ptr<platform::ads::NativeAd> ad) {
      if (!self) return;
      self->adStatus = AdStatus::Loaded;
      self->nativeAd = std::move(ad);
      self->unifiedNativeAdLoaded = true;
    };
    loader_->OnAdFailedToLoad = [self](const std::string&) {
      if (self) self->adStatus = AdStatus::Failed;
    };
    loader_->LoadAd(platform::ads::AdRequest{});
  });
  // A request that could not even be made must not leave the panel waiting for good.
  if (!asked) adStatus = AdStatus::Failed;
}

void Native_AdsController::Update() {
  if (!unifiedNativeAdLoaded) return;
  // Lowered first so that one delivery fills the panel once, not on each frame.
  unifiedNativeAdLoaded = false;
  if (newNativeAd && newNativeAd != nativeAd) newNativeAd->Destroy();
  newNativeAd = nativeAd;
  if (!newNativeAd) return;
  if (!newNativeAd->images.empty() && mainImage) mainImage->sprite = newNativeAd->images.front();
  if (headline) headline->text = newNativeAd->headline;
  if (text_btn) {
    text_btn->text = newNativeAd->callToAction;
    // The whole area around the label is registered as the call to action; a label without a
    // parent registers nothing.
    if (platform::Transform* area = text_btn->GetTransform().Parent())
      newNativeAd->RegisterCallToActionObject(area->GetObject());
  }
  if (adChoice) adChoice->sprite = newNativeAd->adChoicesLogo;
  if (mainBodyText) mainBodyText->text = newNativeAd->body;
  platform::SetActive(nativePanel, true);
}
