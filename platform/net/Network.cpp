/*
 * Answers reachability queries and starts pings, whose outcomes lockstep makes visible at a frame
 * start. StartPing keeps a lockstep ping in held_ while the pinger works on it; BeginFrame then
 * waits, publishes and drops settled ones. A fixed reachability setting overrides the interfaces.
 */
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
  auto ping = std::make_shared<Ping>(address);
  if (settings_.lockstep) {
    // Must precede Start: the pinger's thread may settle the ping at once, and would publish it
    // mid-frame.
    ping->HoldUntilPublished();
    held_.push_back(ping);
  }
  pinger_.Start(ping, settings_.ping);
  return ping;
}

void Network::BeginFrame(Engine&) {
  if (held_.empty()) return;
  // A ping gives up after its own time-out; the margin covers a slow lookup.
  pinger_.WaitForPending(settings_.ping.timeoutSeconds + 0.5);
  std::erase_if(held_, [](const std::shared_ptr<Ping>& ping) {
    ping->Publish();
    return ping->IsSettled();
  });
}

}  // namespace platform::net
