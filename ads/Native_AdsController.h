#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/NetworkA.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// Fills a panel of the game's own layout with a native ad from network A:
// picture, headline, body, call to action and the ad-choices mark. The panel
// is hidden while a fresh ad loads (one request per enable, none while one is
// under way) and shown on the frame after the ad arrives.
class Native_AdsController : public platform::Component {
 public:
  enum class AdStatus : int32_t { FirstCall = 0, Loaded = 1, Progress = 2, Failed = 3 };

  static inline std::string nativeAdsID;  // from AdsIds_Kest

  bool unifiedNativeAdLoaded = false;
  std::shared_ptr<platform::ads::NativeAd> nativeAd;     // delivered by the last good request
  std::shared_ptr<platform::ads::NativeAd> newNativeAd;  // the one in the panel
  platform::Ref<platform::Image> mainImage;
  platform::Ref<platform::Text> headline;
  platform::Ref<platform::Text> text_btn;  // its parent is the call-to-action area
  platform::Ref<platform::Image> adChoice;
  platform::Ref<platform::Text> mainBodyText;
  AdStatus adStatus = AdStatus::FirstCall;
  platform::Ref<platform::Object> nativePanel;

  int requests = 0;  // RequestNativeAd calls so far (tests, diagnostics)

  void OnEnable() override;
  void Update() override;
  void RequestNativeAd();

 private:
  std::shared_ptr<platform::ads::AdLoader> loader_;
};
