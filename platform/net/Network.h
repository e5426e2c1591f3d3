#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/Ping.h"
#include "platform/net/Pinger.h"
#include "platform/net/Reachability.h"

namespace platform {
class Engine;
}

namespace platform::net {

struct NetworkSettings {
  // A fixed answer to "is the internet reachable" (tests, a deployment that
  // knows); empty asks the network interfaces.
  std::optional<bool> reachable;
  PingSettings ping;
  // Each frame first waits for the pings started before it to settle, so a
  // headless run sees the same frames every time. A window run turns it off:
  // there a ping answers when it answers.
  bool lockstep = true;
};

// The device's network state and its ping facility. Pings run on their own
// thread; the main thread polls them.
class Network : public EngineSystem {
 public:
  static Network& Of(Engine& engine);

  void Configure(const NetworkSettings& settings) { settings_ = settings; }
  const NetworkSettings& Settings() const { return settings_; }

  Reachability GetReachability() const;
  // Starts pinging `address` (numeric, or a host name looked up off the main thread).
  std::shared_ptr<Ping> StartPing(const std::string& address);

  void BeginFrame(Engine& engine) override;

 private:
  NetworkSettings settings_;
  std::vector<std::shared_ptr<Ping>> held_;  // lockstep: outcomes not yet published
  Pinger pinger_;
};

}  // namespace platform::net
