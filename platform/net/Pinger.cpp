/*
 * Runs queued pings one at a time on a worker thread and counts those not yet finished. Start adds
 * to the queue and the count, Run takes requests out and lets PingOnce tell the outcome, and
 * WaitForPending sleeps until the count is zero or its limit passes. The mutex guards queue and
 * count.
 */
#include "platform/net/Pinger.h"

#include <chrono>

#include "platform/net/PingMethods.h"

namespace platform::net {

void PingOnce(Ping& ping, const PingSettings& settings, const std::atomic<bool>& stop) {
  const ResolvedAddress to = Resolve(ping.Address());
  if (!to.ok) {
    ping.GiveUp(Ping::Method::None);
    return;
  }
  const int timeoutMs = static_cast<int>(settings.timeoutSeconds * 1000.0);
  int ms = 0;
  if (settings.allowIcmp) {
    const PingOutcome icmp = IcmpEcho(to, timeoutMs, stop, ms);
    if (icmp == PingOutcome::Replied) return ping.Answer(ms, Ping::Method::Icmp);
    // NoReply is final; only Unavailable goes on to TCP, which gets the full timeout.
    if (icmp == PingOutcome::NoReply) return ping.GiveUp(Ping::Method::Icmp);
  }
  if (TcpConnectTime(to, settings.tcpPort, timeoutMs, stop, ms) == PingOutcome::Replied)
    return ping.Answer(ms, Ping::Method::Tcp);
  ping.GiveUp(Ping::Method::Tcp);
}

Pinger::Pinger() : thread_([this] { Run(); }) {}

Pinger::~Pinger() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that the worker cannot miss the wake-up between testing its condition
    // and going to sleep.
    stop_.store(true);
  }
  wake_.notify_all();
  thread_.join();
}

void Pinger::Start(std::shared_ptr<Ping> ping, const PingSettings& settings) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(ping), settings});
    ++inFlight_;
  }
  wake_.notify_one();
}

void Pinger::WaitForPending(double limitSeconds) {
  std::unique_lock lock(mutex_);
  settled_.wait_for(lock, std::chrono::duration<double>(limitSeconds), [this] { return inFlight_ == 0; });
}

void Pinger::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_.load() || !queue_.empty(); });
    if (stop_.load()) break;
    Request request = std::move(queue_.front());
    queue_.pop_front();
    // Unlocked during the ping so that Start can queue more meanwhile.
    lock.unlock();
    PingOnce(*request.ping, request.settings, stop_);
    request.ping.reset();
    lock.lock();
    if (--inFlight_ == 0) settled_.notify_all();
  }
  // Pings still queued at shutdown are settled too, so their holders do not see them pending
  // forever.
  for (Request& left : queue_) left.ping->GiveUp(Ping::Method::None);
  queue_.clear();
  inFlight_ = 0;
  settled_.notify_all();
}

}  // namespace platform::net
