#include "platform/net/Network.h"

#include "platform/core/Engine.h"

namespace platform::net {

Network& Network::Of(Engine& engine) {
  if (Network* network = engine.GetSystem<Network>()) return *network;
  return engine.AddSystem<Network>();
}

Reachability Network::GetReachability() const {
  if (settings_.reachable)
    return *settings_.reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
  return ReachabilityFromInterfaces();
}

std::shared_ptr<Ping> Network::StartPing(const std::string& address) {
  pending_ = true;
  return pinger_.Start(address, settings_.ping);
}

void Network::BeginFrame(Engine&) {
  if (!settings_.lockstep || !pending_) return;
  pending_ = false;
  // A ping gives up after its own time-out; the margin covers a slow lookup.
  pinger_.WaitForPending(settings_.ping.timeoutSeconds + 0.5);
}

}  // namespace platform::net
