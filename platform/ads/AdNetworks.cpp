/*
 * Owns the shared core and the three networks built over it, and registers them as one engine
 * system when first asked for. Each frame it moves the worker's clock to the engine's real time,
 * which lets due answers run.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/core/Engine.h"

namespace platform::ads {

AdNetworks& AdNetworks::Of(Engine& engine) {
  if (AdNetworks* networks = engine.GetSystem<AdNetworks>()) return *networks;
  return engine.AddSystem<AdNetworks>(engine);
}

AdNetworks::AdNetworks(Engine& engine)
    : core_(std::make_shared<AdCore>(engine, engine.mainThreadQueue)),
      a_(std::make_unique<NetworkA>(core_)),
      b_(std::make_unique<NetworkB>(core_)),
      c_(std::make_unique<NetworkC>(core_)) {}

// The networks go before the core, whose thread stops last.
AdNetworks::~AdNetworks() {
  c_.reset();
  b_.reset();
  a_.reset();
}

void AdNetworks::Configure(const AdNetworkSettings& settings) { core_->settings = settings; }

void AdNetworks::BeginFrame(Engine& engine) { core_->Worker().AdvanceTo(engine.time.realtimeSinceStartup); }

// The previous name is kept and put back by the destructor, so a scope opened inside another gives
// the outer placement back when it ends.
AdNetworks::PlacementScope::PlacementScope(AdNetworks& networks, std::string placement)
    : networks_(networks), previous_(std::exchange(networks.core_->placement, std::move(placement))) {}

AdNetworks::PlacementScope::~PlacementScope() { networks_.core_->placement = std::move(previous_); }

}  // namespace platform::ads
