#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"

// Network A's banner, interstitial, rewarded and native ads. For now it keeps
// count of banner requests and removals; the network itself comes with the ads work.
class NetworkAAdapter : public platform::Component {
 public:
  static inline platform::Ref<NetworkAAdapter> instance;

  int bannerRequests = 0;
  int bannerRemovals = 0;

  void Awake() override {
    if (!platform::ClaimFirstInstance(instance, *this)) return;
    GetObject().DontDestroyOnLoad();
  }
  void RequestBanner() { ++bannerRequests; }
  void DestroyBanner() { ++bannerRemovals; }
};
