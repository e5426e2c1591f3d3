#pragma once

#include <atomic>
#include <string>

namespace platform::net {

// One ping of an address: done once its echo has come back, with the reply
// time. A ping that gets no echo (unreachable, refused by a firewall, timed
// out) never becomes done. Read on the main thread; answered from the
// pinger's thread.
class Ping {
 public:
  enum class Method { None, Icmp, Tcp };  // ICMP echo, or the time of a TCP connect

  explicit Ping(std::string address) : address_(std::move(address)) {}
  Ping(const Ping&) = delete;
  Ping& operator=(const Ping&) = delete;

  const std::string& Address() const { return address_; }
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Whole milliseconds from sending the request to receiving the reply; -1 until done.
  int Time() const { return IsDone() ? time_.load(std::memory_order_relaxed) : -1; }
  Method UsedMethod() const { return IsSettled() ? method_.load(std::memory_order_relaxed) : Method::None; }
  // The attempt is over, echoed or not.
  bool IsSettled() const { return settled_.load(std::memory_order_acquire); }

  // The pinger, or a test's stand-in, tells the outcome; any thread, once.
  void Answer(int milliseconds, Method method) {
    time_.store(milliseconds, std::memory_order_relaxed);
    replied_.store(true, std::memory_order_relaxed);
    Settle(method);
  }
  void GiveUp(Method method) { Settle(method); }

  // Lockstep: the outcome stays unseen until Publish (the main thread, at a
  // frame start), so it shows on the same frame in every run.
  void HoldUntilPublished() { held_.store(true, std::memory_order_relaxed); }
  void Publish() {
    if (IsSettled()) done_.store(replied_.load(std::memory_order_relaxed), std::memory_order_release);
  }

 private:
  const std::string address_;
  std::atomic<int> time_{-1};
  std::atomic<Method> method_{Method::None};
  std::atomic<bool> replied_{false};
  std::atomic<bool> done_{false};
  std::atomic<bool> settled_{false};
  std::atomic<bool> held_{false};

  void Settle(Method method) {
    method_.store(method, std::memory_order_relaxed);
    settled_.store(true, std::memory_order_release);
    if (!held_.load(std::memory_order_relaxed)) Publish();
  }
};

}  // namespace platform::net
