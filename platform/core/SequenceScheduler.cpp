#include "platform/core/SequenceScheduler.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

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
// Finished entries kept for reuse, at most.
constexpr size_t kSpareEntries = 64;

}  // namespace

namespace detail {

namespace {

// Frames are pooled in classes of kFrameClass bytes up to kPooledFrame; a
// bigger one goes straight to the heap. Under AddressSanitizer nothing is
// pooled, so a frame used after its end is still caught.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kPooledFrame = 4096;
constexpr std::size_t kKeptPerClass = 256;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

struct FramePool {
  std::mutex mutex;  // engines in tests may run on threads of their own
  std::vector<void*> free[kPooledFrame / kFrameClass];
};

// Never destroyed: a sequence may end in the destructor of a static engine,
// after any pool with a destructor would be gone.
FramePool& Pool() {
  static FramePool* pool = new FramePool;
  return *pool;
}

size_t ClassOf(std::size_t bytes) { return (bytes + kFrameClass - 1) / kFrameClass - 1; }

}  // namespace

void* AllocateSequenceFrame(std::size_t bytes) {
  if (!kPoolFrames || bytes == 0 || bytes > kPooledFrame) return ::operator new(bytes);
  FramePool& pool = Pool();
  {
    std::lock_guard lock(pool.mutex);
    std::vector<void*>& list = pool.free[ClassOf(bytes)];
    if (!list.empty()) {
      void* frame = list.back();
      list.pop_back();
      return frame;
    }
  }
  return ::operator new((ClassOf(bytes) + 1) * kFrameClass);
}

void FreeSequenceFrame(void* frame, std::size_t bytes) noexcept {
  if (!kPoolFrames || bytes == 0 || bytes > kPooledFrame) return ::operator delete(frame);
  FramePool& pool = Pool();
  std::lock_guard lock(pool.mutex);
  std::vector<void*>& list = pool.free[ClassOf(bytes)];
  if (list.capacity() == 0) list.reserve(kKeptPerClass);
  if (list.size() >= kKeptPerClass) return ::operator delete(frame);
  list.push_back(frame);
}

void SuspendRunningSequence(coro::coroutine_handle<> leaf, WakeKind kind, double seconds,
                            std::function<bool()> condition) {
  assert(running.scheduler && "a sequence waited outside of StartSequence");
  running.scheduler->Suspend(leaf, kind, seconds, std::move(condition));
}
}  // namespace detail

SequenceScheduler::~SequenceScheduler() { StopAll(); }

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
  Sequence::Handle root = sequence.Release();
  if (!root) return {};
  std::unique_ptr<Entry> entry;
  if (spareEntries_.empty()) {
    entry = std::make_unique<Entry>();
  } else {
    entry = std::move(spareEntries_.back());
    spareEntries_.pop_back();
    *entry = Entry{};
  }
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

void SequenceScheduler::Suspend(coro::coroutine_handle<> leaf, detail::WakeKind kind, double seconds,
                                std::function<bool()> condition) {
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
      return entry.suspendedInFrame < time_.frameCount && time_.time + kTimeEpsilon >= entry.wakeAt;
    case WakeKind::RealTime:
      return entry.suspendedInFrame < time_.frameCount &&
             time_.realtimeSinceStartup + kTimeEpsilon >= entry.wakeAt;
    case WakeKind::NextFrame:
      return entry.suspendedInFrame < time_.frameCount;
    case WakeKind::Condition:
      return entry.suspendedInFrame < time_.frameCount && entry.condition && entry.condition();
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
    if (e->running)
      e->finished = true;
    else
      Finish(*e);
  }
  RemoveFinished();
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.owner != owner || e.finished) continue;
    if (e.running)
      e.finished = true;
    else
      Finish(e);
  }
  RemoveFinished();
}

void SequenceScheduler::StopAll() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.finished) continue;
    if (e.running)
      e.finished = true;
    else
      Finish(e);
  }
  RemoveFinished();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  for (const auto& e : entries_)
    if (e->id == handle.id) return !e->finished;
  return false;
}

size_t SequenceScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void SequenceScheduler::RemoveFinished() {
  if (resumeDepth_ > 0 || resuming_) return;  // someone up the stack holds an entry
  // Finished entries are kept for reuse: a sequence started every few frames
  // then costs no allocation.
  size_t kept = 0;
  for (auto& e : entries_) {
    if (!e->finished) {
      if (&entries_[kept] != &e) entries_[kept] = std::move(e);
      ++kept;
    } else if (spareEntries_.size() < kSpareEntries) {
      e->condition = nullptr;
      spareEntries_.push_back(std::move(e));
    }
  }
  entries_.resize(kept);
}

}  // namespace platform
