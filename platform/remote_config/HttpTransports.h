#pragma once

// The two ways the desktop fetches the remote configuration, apart so tests
// can reach each (HttpGet in RemoteConfig.h picks one).
#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/remote_config/RemoteConfig.h"

namespace platform::remote_config {

// A plain HTTP address whose host is a numeric IPv4 or IPv6 address.
struct PlainHttpAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;
  std::string hostHeader;  // host[:port] as the address wrote it
  std::string path;        // with the query, never empty
};
// False for anything else (HTTPS, a host name, a user name, a bad port).
bool ParsePlainHttpAddress(const std::string& url, PlainHttpAddress& out);

// HTTP/1.0 GET over a socket of our own; the answers and the words for a
// failure are those of HttpGetWithCurl.
HttpAnswer HttpGetPlain(const PlainHttpAddress& address, double timeoutSeconds, size_t maxBytes,
                        const std::atomic<bool>& stop);

// GET through libcurl, loaded on the first call (an error answer when it cannot be).
HttpAnswer HttpGetWithCurl(const std::string& url, double timeoutSeconds, size_t maxBytes,
                           const std::atomic<bool>& stop);

}  // namespace platform::remote_config
