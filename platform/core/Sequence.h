#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/StdCompat.h"

namespace platform {

namespace detail {
// Coroutine frames come from per-size free lists: sequences started again
// and again (a gear change, a blink) reuse their memory.
void* AllocateSequenceFrame(std::size_t bytes);
void FreeSequenceFrame(void* frame, std::size_t bytes) noexcept;
}  // namespace detail

// A timed sequence: a coroutine owned by a component that waits over frames.
//
//   Sequence Countdown() {
//     for (int i = 3; i > 0; --i) { Show(i); co_await Wait(1.0f); }
//   }
//   handle = StartSequence(Countdown());
//
// A sequence runs at once up to its first wait. It is stopped, and its frame
// destroyed, when its component is disabled, deactivated or destroyed.
// Awaiting another Sequence runs it as a sub-sequence to its end.
class Sequence {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    // The awaiting sequence goes on from here. A plain call rather than a
    // handed-back handle: that form needs tail calls, which not every
    // browser's WebAssembly has. The awaiting sequence may destroy this frame
    // before the call returns; nothing here touches it afterwards.
    void await_suspend(Handle h) noexcept {
      if (coro::coroutine_handle<> next = h.promise().continuation) next.resume();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    coro::coroutine_handle<> continuation;  // the sequence awaiting this one, if any
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code does not throw across components; an escaping exception is a bug.
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t bytes) { return detail::AllocateSequenceFrame(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept {
      detail::FreeSequenceFrame(frame, bytes);
    }
  };

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // --- awaiting a sub-sequence ---
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  // Runs the sub-sequence up to its first wait; one that ends at once lets
  // the awaiting sequence go straight on, else its end resumes it.
  bool await_suspend(coro::coroutine_handle<> parent) noexcept {
    handle_.resume();
    if (handle_.done()) return false;
    handle_.promise().continuation = parent;
    return true;
  }
  void await_resume() const noexcept {}

  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies one started sequence; empty (id 0) when none was started.
struct SequenceHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

namespace detail {
enum class WakeKind { ScaledTime, RealTime, NextFrame, EndOfFrame, Condition };
// Registers the running sequence's wait; called from the awaiters below.
void SuspendRunningSequence(coro::coroutine_handle<> leaf, WakeKind kind, double seconds,
                            std::function<bool()> condition);
struct WaitAwaiter {
  WakeKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) {
    SuspendRunningSequence(h, kind, seconds, std::move(condition));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once `seconds` of scaled game time have passed (never in the same
// frame); frozen while the time scale is 0.
inline detail::WaitAwaiter Wait(float seconds) { return {detail::WakeKind::ScaledTime, seconds, {}}; }
// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {detail::WakeKind::RealTime, seconds, {}}; }
// Resumes at the end of the current frame, after LateUpdate and rendering.
inline detail::WaitAwaiter EndOfFrame() { return {detail::WakeKind::EndOfFrame, 0.0, {}}; }
// Resumes in the next frame's update phase.
inline detail::WaitAwaiter NextFrame() { return {detail::WakeKind::NextFrame, 0.0, {}}; }
// Resumes in the first later frame's update phase in which `condition` holds.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
  return {detail::WakeKind::Condition, 0.0, std::move(condition)};
}

}  // namespace platform
