#pragma once

#include <cstdint>
#include <string>

#include "ads/BannerOptions.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The ad configuration holder. It starts before the adapters: it fills the
// priority table from the remote configuration (when the internet is
// reachable), hands the identifiers entered in the scene to the adapters and
// the native ad panel, and starts network B. Its class-level fields hold the
// table and the placement counter that every placement shares, for the app's
// whole run: the first holder to wake is the one (and sets them), later
// copies remove themselves.
class AdsIds_Kest : public platform::Component {
 public:
  static inline platform::Ref<AdsIds_Kest> instance;

  // --- set in the scene (deployment settings) ---
  BannerPosition bannerPosition = BannerPosition::Bottom;
  BannerSize bannerSize = BannerSize::Banner;
  std::string adAppId;
  std::string networkABannerId;
  std::string networkAInterstitialId;
  std::string networkARewardedId;
  std::string networkANativeId;
  std::string networkCSdkKey;
  std::string videoAdsId;
  std::string networkATestDeviceId;

  // --- class-level, for the app's whole run ---
  static inline int32_t adsCount = 0;  // only grows
  static inline int32_t AdPriority0 = 0;
  static inline int32_t AdPriority1 = 1;
  static inline int32_t AdPriority2 = 2;
  static inline int32_t AdPriority3 = 3;

  void Awake() override;
};
