#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdBehaviour.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/HouseAds.h"

namespace platform {
class Engine;
}

namespace platform::ads {

// One step of one ad, for the game's event log: what = requested, loaded,
// shown, closed, failed, rewarded or skipped; placement as named by the
// caller when it asked (empty where none applies).
struct AdTrace {
  Network network = Network::A;
  AdKind kind = AdKind::Interstitial;
  std::string what;
  std::string placement;
};

// What the three networks share: their settings, their thread, the house
// creatives, the count of finished loads that the fill rules cycle on, and
// the trace. Private to platform/ads; reached through AdNetworks.
class AdCore {
 public:
  AdCore(Engine& engine, MainThreadQueue& mainThread) : engine(engine), worker_(mainThread) {}
  AdCore(const AdCore&) = delete;
  AdCore& operator=(const AdCore&) = delete;

  Engine& engine;
  AdNetworkSettings settings;  // main thread; set before the first ad
  std::string placement;       // main thread: what the present calls are for
  std::function<void(const AdTrace&)> traceListener;

  AdWorker& Worker() { return worker_; }

  // Main thread.
  void Trace(Network network, AdKind kind, std::string what, const std::string& placementName) {
    if (traceListener) traceListener({network, kind, std::move(what), placementName});
  }
  // The creatives in turn, one per delivered ad.
  const Creative& NextCreative();

  // Worker thread: whether this network's next finished load of this kind fills.
  bool NextFill(Network network, AdKind kind, const FillRule& rule);

 private:
  std::vector<Creative> creatives_;  // main thread; read on first use
  size_t nextCreative_ = 0;

  std::mutex fillMutex_;
  std::map<std::pair<Network, AdKind>, size_t> finishedLoads_;

  AdWorker worker_;  // last: its thread stops before anything it might touch goes
};

}  // namespace platform::ads
