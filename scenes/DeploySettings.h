#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ads/BannerOptions.h"
#include "platform/ads/AdBehaviour.h"

// Settings that differ per deployment, read from content/deploy.json; a file
// given with --deploy merges its keys over it (objects key by key, anything
// else replaced). Missing or malformed entries keep their defaults and are
// reported in the error log.
struct DeploySettings {
  std::string appIdentifier = "com.velmora.parking";
  std::string moreGamesURL;
  std::string privacyPolicyURL;
  float splashSeconds = 2.0f;

  // --- ads ---
  platform::ads::AdNetworkSettings ads;  // "ads": how each network behaves
  std::string adAppId;
  std::string networkABannerId;
  std::string networkAInterstitialId;
  std::string networkARewardedId;
  std::string networkANativeId;
  std::string networkATestDeviceId;
  std::string networkCSdkKey;
  std::string videoAdsId;
  BannerPosition bannerPosition = BannerPosition::Bottom;  // "Bottom", "Top", ... as named
  BannerSize bannerSize = BannerSize::Banner;              // "Banner", "SmartBanner", ...

  // --- network ---
  std::optional<bool> reachable;  // absent: the network interfaces say
  std::string pingAddress = "127.0.0.1";
  uint16_t pingPort = 443;      // the TCP fallback of the ping
  std::string remoteConfigURL;  // empty: nothing fetched
  float remoteConfigTimeoutSeconds = 5.0f;

  // The settings in force: loaded once, on first use.
  static const DeploySettings& Current();
  // Merges the keys of `path` (outside content/: an operator's file) over
  // content/deploy.json. False, with an error logged, when it cannot be read
  // or is not a JSON object; the settings are then left as they were.
  static bool LoadOverride(const std::string& path);
  // The settings a file's text gives, its mistakes logged naming `source`.
  static DeploySettings FromText(std::string_view text, const std::string& source);
};
