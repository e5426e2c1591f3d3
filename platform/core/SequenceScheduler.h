#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace platform {

class Component;

// Runs the timed sequences of every component. Each sequence waits on one
// thing at a time; the Engine asks for the frame waiters after Update and for
// the end-of-frame waiters at the end of the frame. A sequence never resumes
// in the frame in which it suspended, except for EndOfFrame.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time_(time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs `sequence` up to its first wait. The handle is empty if it finished
  // without waiting.
  SequenceHandle Start(Component* owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopOwnedBy(const Component* owner);
  void StopAll();
  bool IsRunning(SequenceHandle handle) const;

  void ResumeFrameWaiters();
  void ResumeEndOfFrameWaiters();

  // Sequences started and not yet finished or stopped.
  size_t Count() const;
  // The handle of the sequence running right now (empty outside one), so a
  // sequence can tell whether a handle that was kept for it is still its own.
  SequenceHandle Current() const { return resuming_ ? SequenceHandle{resuming_->id} : SequenceHandle{}; }

  // Called by the awaiters of the sequence being resumed.
  void Suspend(coro::coroutine_handle<> leaf, detail::WakeKind kind, double seconds,
               std::function<bool()> condition);

 private:
  struct Entry {
    uint32_t id = 0;
    const Component* owner = nullptr;
    Sequence::Handle root;
    coro::coroutine_handle<> leaf;  // innermost suspended sub-sequence
    detail::WakeKind kind = detail::WakeKind::NextFrame;
    double wakeAt = 0.0;  // scaled or real seconds, by kind
    std::function<bool()> condition;
    uint64_t suspendedInFrame = 0;
    bool running = false;
    bool finished = false;  // done or stopped; frame freed, slot pending removal
  };

  bool ShouldWake(const Entry& entry) const;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void RemoveFinished();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spareEntries_;  // finished ones, kept for the next start
  uint32_t nextId_ = 1;
  int resumeDepth_ = 0;        // removal waits until no pass is iterating
  Entry* resuming_ = nullptr;  // the entry whose coroutine is running now
};

}  // namespace platform
