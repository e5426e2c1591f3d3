#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/Ping.h"

namespace platform::net {

struct PingSettings {
  uint16_t tcpPort = 443;       // where the TCP fallback connects
  double timeoutSeconds = 2.0;  // longest a ping waits for its echo
  bool allowIcmp = true;        // false: time TCP connects only
};

// Pings addresses one after another on its own thread: an ICMP echo where
// the system lets an unprivileged user send one, else the time of a TCP
// connect. Start and WaitForPending belong to one thread (the main thread).
class Pinger {
 public:
  Pinger();
  ~Pinger();  // gives up pings in flight, within a twentieth of a second
  Pinger(const Pinger&) = delete;
  Pinger& operator=(const Pinger&) = delete;

  // Queues `ping`; its outcome is told on the pinger's thread.
  void Start(std::shared_ptr<Ping> ping, const PingSettings& settings);
  // Returns once every ping started so far has settled, or after `limitSeconds`.
  void WaitForPending(double limitSeconds);

 private:
  struct Request {
    std::shared_ptr<Ping> ping;
    PingSettings settings;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable settled_;
  std::deque<Request> queue_;
  int inFlight_ = 0;  // queued or being pinged
  std::atomic<bool> stop_{false};
  std::thread thread_;  // last
};

// Pings one address now, on the calling thread (the pinger's work).
void PingOnce(Ping& ping, const PingSettings& settings, const std::atomic<bool>& stop);

}  // namespace platform::net
