/*
 * Times a round trip to an address over POSIX sockets, by ICMP echo or by TCP connect. Resolve
 * turns text into a socket address that either probe takes; the echo handles IPv4 alone, the
 * connect IPv4 and IPv6. Both probes start a steady clock, wait through WaitFor against one
 * deadline and the stop flag, and write milliseconds only when they return Replied. Unavailable
 * means the probe could not be tried, NoReply that it got no usable answer.
 */
#include "platform/net/PingMethods.h"

#include "platform/net/SocketWait.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <unistd.h>

namespace platform::net {

namespace {

using Clock = std::chrono::steady_clock;

int ElapsedMs(Clock::time_point since) {
  // Rounds down to whole milliseconds, so a reply within the first one gives 0.
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// The revents once `events` came, 0 on time-out, stop or failure.
short WaitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& stop) {
  short revents = 0;
  return WaitForSocket(fd, events, deadline, stop, &revents) == SocketWait::Ready ? revents : 0;
}

// The Internet checksum: big-endian 16-bit words are added, carries folded back in, and the sum
// inverted. The eight bytes 08 00 00 00 00 00 00 01 add up to 0x0801 and give 0xf7fe.
uint16_t Checksum(const unsigned char* data, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < length; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (length % 2) sum += static_cast<uint32_t>(data[length - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return htons(static_cast<uint16_t>(~sum));
}

}  // namespace

ResolvedAddress Resolve(const std::string& address) {
  ResolvedAddress out;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || !found) return out;
  // Takes the first result only; sockaddr_storage has room for either family.
  std::memcpy(&out.storage, found->ai_addr, found->ai_addrlen);
  out.length = found->ai_addrlen;
  out.ok = true;
  freeaddrinfo(found);
  return out;
}

PingOutcome IcmpEcho(const ResolvedAddress& to, int timeoutMs, const std::atomic<bool>& stop,
                     int& milliseconds) {
  if (to.storage.ss_family != AF_INET) return PingOutcome::Unavailable;
  OwnedSocket s(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
  if (s.fd < 0) return PingOutcome::Unavailable;

  // The kernel sets the identifier of a datagram echo to the socket's own.
  unsigned char request[16] = {};
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.sequence = htons(1);
  std::memcpy(request, &header, sizeof header);
  std::memcpy(request + sizeof header, "velmora", 7);
  // The checksum field must still be zero here, since the sum covers it.
  const uint16_t sum = Checksum(request, sizeof request);
  std::memcpy(request + offsetof(icmphdr, checksum), &sum, sizeof sum);

  const auto sent = Clock::now();
  const auto deadline = sent + std::chrono::milliseconds(timeoutMs);
  if (sendto(s.fd, request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&to.storage), to.length) < 0)
    return PingOutcome::NoReply;
  for (;;) {
    if (!(WaitFor(s.fd, POLLIN, deadline, stop) & POLLIN)) return PingOutcome::NoReply;
    unsigned char reply[256];
    const ssize_t n = recv(s.fd, reply, sizeof reply, 0);
    // A failed, short or unrelated read goes back to waiting; the deadline stays fixed, so stray
    // packets cannot prolong the ping.
    if (n < static_cast<ssize_t>(sizeof(icmphdr))) continue;
    icmphdr answer{};
    std::memcpy(&answer, reply, sizeof answer);
    if (answer.type == ICMP_ECHOREPLY && answer.un.echo.sequence == htons(1)) {
      milliseconds = ElapsedMs(sent);
      return PingOutcome::Replied;
    }
  }
}

PingOutcome TcpConnectTime(const ResolvedAddress& to, uint16_t port, int timeoutMs,
                           const std::atomic<bool>& stop, int& milliseconds) {
  // A copy, because the port has to be written into the address and the caller's stays untouched.
  sockaddr_storage target = to.storage;
  if (target.ss_family == AF_INET)
    reinterpret_cast<sockaddr_in&>(target).sin_port = htons(port);
  else if (target.ss_family == AF_INET6)
    reinterpret_cast<sockaddr_in6&>(target).sin6_port = htons(port);
  else
    return PingOutcome::Unavailable;

  OwnedSocket s(socket(target.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (s.fd < 0) return PingOutcome::Unavailable;
  const auto sent = Clock::now();
  int error = 0;
  if (connect(s.fd, reinterpret_cast<const sockaddr*>(&target), to.length) != 0) {
    if (errno == ECONNREFUSED) {
      milliseconds = ElapsedMs(sent);
      return PingOutcome::Replied;
    }
    if (errno != EINPROGRESS) return PingOutcome::NoReply;
    // A refused connect also wakes poll, with POLLERR or POLLHUP, so these count as an end of the
    // wait and SO_ERROR tells which it was: 0 for connected, else the errno.
    if (!(WaitFor(s.fd, POLLOUT, sent + std::chrono::milliseconds(timeoutMs), stop) &
          (POLLOUT | POLLERR | POLLHUP)))
      return PingOutcome::NoReply;
    socklen_t length = sizeof error;
    getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &length);
  }
  // Accepted or refused: the host answered. Anything else (unreachable) did not.
  if (error != 0 && error != ECONNREFUSED) return PingOutcome::NoReply;
  milliseconds = ElapsedMs(sent);
  return PingOutcome::Replied;
}

}  // namespace platform::net
