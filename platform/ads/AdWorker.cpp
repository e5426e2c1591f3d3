/*
 * Runs delayed tasks on one thread, against a clock that moves only when AdvanceTo is called.
 * AdvanceTo sets the time, wakes the thread if something is due and blocks until that work is
 * done, so timing does not depend on the scheduler. Tasks still queued at destruction are not run.
 */
#include "platform/ads/AdWorker.h"

#include <algorithm>

#include "platform/core/MainThreadQueue.h"

namespace platform::ads {

AdWorker::AdWorker(MainThreadQueue& mainThread) : mainThread_(mainThread), thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// The standard heap keeps its largest element in front, so "later" as the order puts the earliest
// task there; equal times run in queueing order.
bool AdWorker::Later(const Task& a, const Task& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}

// The epoch test holds work back until the next AdvanceTo: a task queued in epoch 4, even without
// delay, runs in epoch 5 at the earliest.
bool AdWorker::HasDueWork() const {
  return !tasks_.empty() && tasks_.front().due <= clock_ && tasks_.front().epoch < epoch_;
}

void AdWorker::After(double delaySeconds, std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({mainClock_ + std::max(0.0, delaySeconds), nextOrder_++, epoch_, std::move(work)});
    std::push_heap(tasks_.begin(), tasks_.end(), Later);
  }
  wake_.notify_one();
}

void AdWorker::AdvanceTo(double now) {
  mainClock_ = std::max(mainClock_, now);
  std::unique_lock lock(mutex_);
  clock_ = mainClock_;
  ++epoch_;
  // The worker only wakes for due work: waking it for nothing would cost two
  // thread switches every frame.
  if (HasDueWork()) wake_.notify_one();
  settled_.wait(lock, [this] { return stop_ || (!running_ && !HasDueWork()); });
}

void AdWorker::ToMainThread(std::function<void()> work) { mainThread_.Post(std::move(work)); }

void AdWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || HasDueWork(); });
    if (stop_) break;
    std::pop_heap(tasks_.begin(), tasks_.end(), Later);
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    running_ = true;
    // Unlocked while the task runs, so that it can call After, which takes the same mutex.
    lock.unlock();
    task.work();
    task.work = nullptr;  // whatever it captured goes before the main thread is told
    lock.lock();
    running_ = false;
    if (!HasDueWork()) settled_.notify_all();
  }
  running_ = false;
  settled_.notify_all();
}

}  // namespace platform::ads
