#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include <sys/socket.h>

namespace platform::net {

// The two ways of timing a round trip to an address, each bounded by
// `timeoutMs` and given up early when `stop` is set.
enum class PingOutcome { Replied, NoReply, Unavailable };

struct ResolvedAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
  bool ok = false;
  std::string host;  // as given; the browser build under node connects by name
};
// A numeric address or a host name (a lookup: call it off the main thread).
ResolvedAddress Resolve(const std::string& address);

// An ICMP echo over an unprivileged datagram socket (IPv4). Unavailable when
// the system does not let this user open one (net.ipv4.ping_group_range).
PingOutcome IcmpEcho(const ResolvedAddress& to, int timeoutMs, const std::atomic<bool>& stop,
                     int& milliseconds);

// The time until a TCP connection to `port` is accepted or refused: either
// way the host has answered.
PingOutcome TcpConnectTime(const ResolvedAddress& to, uint16_t port, int timeoutMs,
                           const std::atomic<bool>& stop, int& milliseconds);

}  // namespace platform::net
