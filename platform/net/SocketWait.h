#pragma once
// What the desktop's socket users share: a descriptor closed however the
// attempt ends, and a wait on it that sees a stop request within a slice.
#include <atomic>
#include <cerrno>
#include <chrono>

#include <poll.h>
#include <unistd.h>

namespace platform::net {

struct OwnedSocket {
  explicit OwnedSocket(int fd) : fd(fd) {}
  ~OwnedSocket() {
    if (fd >= 0) close(fd);
  }
  OwnedSocket(const OwnedSocket&) = delete;
  OwnedSocket& operator=(const OwnedSocket&) = delete;
  int fd;
};

enum class SocketWait { Ready, TimedOut, Stopped, Failed };

// Waits for `events` on `fd` until `deadline`, in 50 ms slices so a stop
// request is seen soon; on Ready, `revents` (if given) holds what poll said.
inline SocketWait WaitForSocket(int fd, short events, std::chrono::steady_clock::time_point deadline,
                                const std::atomic<bool>& stop, short* revents = nullptr) {
  constexpr long long kSliceMs = 50;
  for (;;) {
    if (stop.load(std::memory_order_relaxed)) return SocketWait::Stopped;
    const long long left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) return SocketWait::TimedOut;
    pollfd p{fd, events, 0};
    const int n = poll(&p, 1, static_cast<int>(left < kSliceMs ? left : kSliceMs));
    if (n > 0) {
      if (revents) *revents = p.revents;
      return SocketWait::Ready;
    }
    if (n < 0 && errno != EINTR) return SocketWait::Failed;
  }
}

}  // namespace platform::net
