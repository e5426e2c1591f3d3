#include "ads/AdsIds_Kest.h"

#include "ads/AdConsent.h"
#include "ads/AdEvents.h"
#include "ads/Native_AdsController.h"
#include "ads/NetworkAAdapter.h"
#include "ads/NetworkCAdapter.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/net/Network.h"
#include "platform/remote_config/RemoteConfig.h"

void AdsIds_Kest::Awake() {
  if (!platform::ClaimFirstInstance(instance, *this)) return;
  GetObject().DontDestroyOnLoad();
  platform::Engine& engine = GetEngine();
  platform::ads::AdNetworks& networks = platform::ads::AdNetworks::Of(engine);
  AdEvents::Forward(networks);
  adsCount = 0;

  // 1. The priority table: remote when the internet is there, else the defaults.
  if (platform::net::Network::Of(engine).GetReachability() != platform::net::Reachability::NotReachable) {
    const platform::RemoteConfig& remote = platform::RemoteConfig::Of(engine);
    AdPriority0 = remote.GetInt("AdPriority0", 0);
    AdPriority1 = remote.GetInt("AdPriority1", 1);
    AdPriority2 = remote.GetInt("AdPriority2", 2);
    AdPriority3 = remote.GetInt("AdPriority3", 3);
  } else {
    AdPriority0 = 0;
    AdPriority1 = 1;
    AdPriority2 = 2;
    AdPriority3 = 3;
  }
  // 2. Network A's banner and rewarded settings; the native unit.
  NetworkAAdapter::bannerPosition = bannerPosition;
  NetworkAAdapter::bannerSize = bannerSize;
  NetworkAAdapter::rewardedAdID = networkARewardedId;
  Native_AdsController::nativeAdsID = networkANativeId;
  // 3. Network B, test mode off, once the player has agreed to ads.
  AdConsent::Of(engine).WhenGiven([&engine, id = videoAdsId] {
    GuardAdCall([&] { platform::ads::AdNetworks::Of(engine).B().Initialize(id, false); });
  });
  // 4. The rest of network A's identifiers, and network C's key.
  NetworkAAdapter::bannerID = networkABannerId;
  NetworkAAdapter::interstitialID = networkAInterstitialId;
  NetworkAAdapter::appId = adAppId;
  NetworkAAdapter::testDeviceId = networkATestDeviceId;
  NetworkCAdapter::sdkKey = networkCSdkKey;
}
