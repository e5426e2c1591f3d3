#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
class MainThreadQueue;
}

namespace platform::ads {

// The networks' own thread. Loads, fills and show results are worked out
// here, after their latency, and every answer is handed to the main thread
// through the engine's queue, as an SDK's callbacks would be.
//
// The worker keeps a clock that the main thread moves once a frame (real
// time in a window, frame time headless). Moving it waits until the worker
// has run what was due by then, so an answer lands on the same frame in every
// run. That wait covers only short bookkeeping, never a network, so it cannot
// hold a frame up.
class AdWorker {
 public:
  explicit AdWorker(MainThreadQueue& mainThread);
  ~AdWorker();  // stops the thread; work not yet due is dropped
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Main thread: runs `work` on the worker once the clock is `delaySeconds`
  // past its present reading, and never before the clock's next move (so
  // nothing races the main thread's frame). Work due at the same time runs in order.
  void After(double delaySeconds, std::function<void()> work);
  // Main thread, before the queue is drained: moves the clock to `now`
  // (seconds; it never goes back) and returns once everything due has run.
  void AdvanceTo(double now);
  // The clock's reading (main thread).
  double Now() const { return mainClock_; }
  // Any thread: hands `work` to the main thread's next drain.
  void ToMainThread(std::function<void()> work);

 private:
  struct Task {
    double due = 0.0;
    uint64_t order = 0;
    uint64_t epoch = 0;  // the clock's move it was asked after
    std::function<void()> work;
  };
  static bool Later(const Task& a, const Task& b);
  bool HasDueWork() const;  // with mutex_ held
  void Run();

  MainThreadQueue& mainThread_;
  double mainClock_ = 0.0;

  std::mutex mutex_;
  std::condition_variable wake_;     // the worker: new work or a new clock
  std::condition_variable settled_;  // the main thread: nothing due is left
  std::vector<Task> tasks_;          // a heap, soonest first
  double clock_ = 0.0;
  uint64_t epoch_ = 0;  // counts the clock's moves: work never runs before the next one
  uint64_t nextOrder_ = 0;
  bool running_ = false;  // the worker is inside a task
  bool stop_ = false;
  std::thread thread_;  // last: starts once everything above exists
};

}  // namespace platform::ads
