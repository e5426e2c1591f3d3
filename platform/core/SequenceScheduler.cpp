#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <cassert>

namespace platform {
namespace {

// The entry being resumed, so that awaiters know whom they belong to.
struct Running {
  SequenceScheduler* scheduler = nullptr;
};
Running running;

// Frame times are sums of floats; a wait of exactly N frames must not slip a
// frame because of rounding.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

namespace detail {
void SuspendRunningSequence(std::coroutine_handle<> leaf, WakeKind kind, double seconds,
                            std::function<bool()> condition) {
  assert(running.scheduler && "a sequence waited outside of StartSequence");
  running.scheduler->Suspend(leaf, kind, seconds, std::move(condition));
}
}  // namespace detail

SequenceScheduler::~SequenceScheduler() { StopAll(); }

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
  Sequence::Handle root = sequence.Release();
  if (!root) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  entry->owner = owner;
  entry->root = root;
  entry->leaf = root;
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  Resume(e);
  return e.finished ? SequenceHandle{} : SequenceHandle{e.id};
}

void SequenceScheduler::Suspend(std::coroutine_handle<> leaf, detail::WakeKind kind,
                                double seconds, std::function<bool()> condition) {
  assert(resuming_ && "no running sequence to suspend");
  Entry& e = *resuming_;
  e.leaf = leaf;
  e.kind = kind;
  e.condition = std::move(condition);
  e.suspendedInFrame = time_.frameCount;
  if (kind == detail::WakeKind::ScaledTime) e.wakeAt = time_.time + seconds;
  if (kind == detail::WakeKind::RealTime) e.wakeAt = time_.realtimeSinceStartup + seconds;
}

void SequenceScheduler::Resume(Entry& entry) {
  // A sequence may start another, which runs at once: keep the outer one to
  // return to.
  SequenceScheduler* previousScheduler = running.scheduler;
  Entry* previousEntry = resuming_;
  running.scheduler = this;
  resuming_ = &entry;
  entry.running = true;
  entry.condition = nullptr;
  entry.leaf.resume();
  entry.running = false;
  resuming_ = previousEntry;
  running.scheduler = previousScheduler;
  if (entry.root.done() || entry.finished) Finish(entry);
}

void SequenceScheduler::Finish(Entry& entry) {
  if (entry.root) {
    entry.root.destroy();  // also destroys any sub-sequence frames it holds
    entry.root = {};
  }
  entry.finished = true;
}

bool SequenceScheduler::ShouldWake(const Entry& entry) const {
  if (entry.finished || entry.running) return false;
  using detail::WakeKind;
  switch (entry.kind) {
    case WakeKind::EndOfFrame:
      return false;
    case WakeKind::ScaledTime:
      return entry.suspendedInFrame < time_.frameCount &&
             time_.time + kTimeEpsilon >= entry.wakeAt;
    case WakeKind::RealTime:
      return entry.suspendedInFrame < time_.frameCount &&
             time_.realtimeSinceStartup + kTimeEpsilon >= entry.wakeAt;
    case WakeKind::NextFrame:
      return entry.suspendedInFrame < time_.frameCount;
    case WakeKind::Condition:
      return entry.suspendedInFrame < time_.frameCount && entry.condition &&
             entry.condition();
  }
  return false;
}

void SequenceScheduler::ResumeFrameWaiters() {
  ++resumeDepth_;
  // Entries started during the pass are appended; they suspended this frame
  // and are skipped by ShouldWake, so the bound may stay as it is.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (ShouldWake(e)) Resume(e);
  }
  --resumeDepth_;
  RemoveFinished();
}

void SequenceScheduler::ResumeEndOfFrameWaiters() {
  ++resumeDepth_;
  const size_t count = entries_.size();  // new end-of-frame waits belong to the next frame
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && !e.running && e.kind == detail::WakeKind::EndOfFrame &&
        e.suspendedInFrame <= time_.frameCount) {
      Resume(e);
    }
  }
  --resumeDepth_;
  RemoveFinished();
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->id != handle.id || e->finished) continue;
    // A sequence that stops itself is freed once it has suspended.
    if (e->running) e->finished = true;
    else Finish(*e);
  }
  RemoveFinished();
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.owner != owner || e.finished) continue;
    if (e.running) e.finished = true;
    else Finish(e);
  }
  RemoveFinished();
}

void SequenceScheduler::StopAll() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.finished) continue;
    if (e.running) e.finished = true;
    else Finish(e);
  }
  RemoveFinished();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  for (const auto& e : entries_)
    if (e->id == handle.id) return !e->finished;
  return false;
}

size_t SequenceScheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const auto& e) { return !e->finished; }));
}

void SequenceScheduler::RemoveFinished() {
  if (resumeDepth_ > 0 || resuming_) return;  // someone up the stack holds an entry
  std::erase_if(entries_, [](const auto& e) { return e->finished; });
}

}  // namespace platform
