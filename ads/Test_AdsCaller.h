#pragma once

#include "platform/ads/NetworkB.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Native_AdsController;

// A test panel with one button per ad call, for trying every network by
// hand. Its own network B result callback only logs; rewarded ads of
// networks A and C started here still pay through the adapters' own events.
class Test_AdsCaller : public platform::Component {
 public:
  platform::Ref<Native_AdsController> native_AdsController;  // set in the scene

  void NativeAdsCall();
  void BannerRequest();
  void TestNetworkCInterstitial();
  void TestNetworkCRewarded();
  void TestNetworkAInterstitial();
  void TestNetworkARewardedVideo();
  void TestNetworkBInterstitial();
  void TestNetworkBRewarded();
  void HandleShowResult(platform::ads::NetworkB::ShowResult result);
};
