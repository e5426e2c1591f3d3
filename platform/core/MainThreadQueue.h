#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Hands work from worker threads (ads, ping, remote configuration, audio) to
// the main thread, which runs it at the start of the next frame.
class MainThreadQueue {
 public:
  // Any thread.
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
  }

  // Main thread: runs everything posted so far, in posting order. Work posted
  // while draining waits for the next frame.
  void Drain() {
    {
      std::lock_guard lock(mutex_);
      running_.swap(pending_);
    }
    for (auto& work : running_) work();
    running_.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::vector<std::function<void()>> running_;  // kept to reuse its storage
};

}  // namespace platform
