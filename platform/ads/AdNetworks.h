#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdBehaviour.h"
#include "platform/ads/AdCore.h"
#include "platform/ads/NetworkA.h"
#include "platform/ads/NetworkB.h"
#include "platform/ads/NetworkC.h"
#include "platform/core/EngineSystem.h"

namespace platform::ads {

// The three ad networks as local SDKs. They behave as their deployment
// settings say (fill, latency, length, failures), serve the house creatives
// from content/, draw full-screen ads and banners with the engine's UI, and
// answer on their own thread, handed to the main thread before the game hears.
// Main thread only.
class AdNetworks : public EngineSystem {
 public:
  // The engine's networks, created on first use with default behaviour.
  static AdNetworks& Of(Engine& engine);

  explicit AdNetworks(Engine& engine);
  ~AdNetworks() override;

  // Before the first ad is asked for.
  void Configure(const AdNetworkSettings& settings);
  const AdNetworkSettings& Settings() const { return core_->settings; }

  NetworkA& A() { return *a_; }
  NetworkB& B() { return *b_; }
  NetworkC& C() { return *c_; }

  // Hears every step of every ad (requested, loaded, shown, ...), on the main thread.
  void SetTraceListener(std::function<void(const AdTrace&)> listener) {
    core_->traceListener = std::move(listener);
  }

  // Names the placement that the calls made while it lives are for; the
  // trace of what follows from them (loads, shows, closes) carries the name.
  class PlacementScope {
   public:
    PlacementScope(AdNetworks& networks, std::string placement);
    ~PlacementScope();
    PlacementScope(const PlacementScope&) = delete;
    PlacementScope& operator=(const PlacementScope&) = delete;

   private:
    AdNetworks& networks_;
    std::string previous_;
  };

  // The networks' clock follows real time (a headless run's frame time), so
  // what they answer lands on the same frame every run.
  void BeginFrame(Engine& engine) override;

 private:
  std::shared_ptr<AdCore> core_;
  std::unique_ptr<NetworkA> a_;
  std::unique_ptr<NetworkB> b_;
  std::unique_ptr<NetworkC> c_;
};

}  // namespace platform::ads
