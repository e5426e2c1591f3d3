// The remote configuration's GET over a socket of our own, for a plain HTTP
// address with a numeric host (a development server, a machine on the local
// network): no TLS and no resolver are needed for it, so the run never maps
// libcurl and what it brings. HTTP/1.0, so the answer is never chunked and
// ends when the server closes.
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/SocketWait.h"
#include "platform/remote_config/HttpTransports.h"

namespace platform::remote_config {

namespace {

using Clock = std::chrono::steady_clock;

// Room for the status line and the headers above the answer's own limit.
constexpr size_t kMaxHeaderBytes = 16 * 1024;

using platform::net::OwnedSocket;
using platform::net::WaitForSocket;
using Wait = platform::net::SocketWait;

// The case-insensitive value of header `name` in `headers` (the lines after
// the status line), or null.
bool FindHeader(const std::string& headers, const char* name, std::string& value) {
  const size_t nameLength = std::strlen(name);
  size_t line = 0;
  while (line < headers.size()) {
    size_t end = headers.find("\r\n", line);
    if (end == std::string::npos) end = headers.size();
    // The length test comes first so the colon lookup stays inside this line. Requiring the colon
    // right after the name keeps a longer header that merely starts the same from matching: for
    // Content-Length the colon must sit at offset 14.
    if (end - line > nameLength && headers[line + nameLength] == ':' &&
        strncasecmp(headers.c_str() + line, name, nameLength) == 0) {
      size_t from = line + nameLength + 1;
      while (from < end && (headers[from] == ' ' || headers[from] == '\t')) ++from;
      // Blanks are trimmed from both ends; a value of blanks alone comes out empty, which
      // ParseLength then refuses.
      size_t to = end;
      while (to > from && (headers[to - 1] == ' ' || headers[to - 1] == '\t')) --to;
      value = headers.substr(from, to - from);
      return true;
    }
    // Steps over the CRLF. After a last line without one this lands past the end, which ends the
    // loop.
    line = end + 2;
  }
  return false;
}

// Strict decimal digits only: no sign, blank or empty text, and `out` is left alone on failure.
// The cap of 18 digits keeps the sum from overflowing a 64-bit size_t. Ports, status codes and
// Content-Length all go through here.
bool ParseLength(const std::string& text, size_t& out) {
  if (text.empty() || text.size() > 18) return false;
  size_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  out = value;
  return true;
}

}  // namespace

// False means "not for the plain socket", not "bad address": HttpGet then hands the url to
// libcurl. `out` is written only on success.
bool ParsePlainHttpAddress(const std::string& url, PlainHttpAddress& out) {
  constexpr std::string_view kScheme = "http://";
  if (url.compare(0, kScheme.size(), kScheme) != 0) return false;
  const size_t hostStart = kScheme.size();
  size_t pathStart = url.find_first_of("/?#", hostStart);
  if (pathStart == std::string::npos) pathStart = url.size();
  const std::string authority = url.substr(hostStart, pathStart - hostStart);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;

  std::string host;
  std::string port = "80";
  // IPv6 hosts need brackets because their own colons would be taken for the port's: [::1]:8080
  // gives host ::1 and port 8080.
  if (authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return false;
      port = authority.substr(close + 2);
    }
  } else {
    const size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string::npos) port = authority.substr(colon + 1);
  }
  size_t portNumber = 0;
  // The range check makes the later casts to uint16_t lossless. A colon with nothing after it
  // leaves an empty port and fails here too.
  if (!ParseLength(port, portNumber) || portNumber == 0 || portNumber > 65535) return false;

  PlainHttpAddress address;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&address.storage);
  if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(portNumber));
    address.length = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(portNumber));
    address.length = sizeof(sockaddr_in6);
  } else {
    return false;  // a name: the resolver is libcurl's
  }
  address.hostHeader = authority;
  std::string path = url.substr(pathStart);
  // A fragment is never sent to a server. What is left gets a leading slash if it lacks one, so
  // ?x=1 becomes /?x=1 and an empty path becomes /.
  path = path.substr(0, path.find('#'));
  address.path = !path.empty() && path.front() == '/' ? path : "/" + path;
  out = address;
  return true;
}

HttpAnswer HttpGetPlain(const PlainHttpAddress& address, double timeoutSeconds, size_t maxBytes,
                        const std::atomic<bool>& stop) {
  HttpAnswer answer;
  const auto timeout = std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000.0));
  // One deadline covers connecting, sending and receiving together; it is not restarted for each
  // step.
  const Clock::time_point deadline = Clock::now() + timeout;
  const std::string noAnswer = "no answer within " + std::to_string(timeout.count()) + " ms";
  auto failed = [&](Wait wait) {
    answer.error = wait == Wait::TimedOut  ? noAnswer
                   : wait == Wait::Stopped ? "given up"
                                           : std::string("Failure when receiving data from the peer");
    return answer;
  };

  // Non-blocking, so connect, send and recv return at once and the waiting happens in
  // WaitForSocket, which is given the deadline and the stop flag.
  OwnedSocket s(socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (s.fd < 0) {
    answer.error = "cannot open a socket";
    return answer;
  }
  // The words curl uses, so the log reads the same whichever way a fetch went.
  if (connect(s.fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) != 0) {
    if (errno != EINPROGRESS) {
      answer.error = "Couldn't connect to server";
      return answer;
    }
    if (const Wait wait = WaitForSocket(s.fd, POLLOUT, deadline, stop); wait != Wait::Ready)
      return failed(wait);
    // Writable only means the connection attempt has ended; SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
      answer.error = "Couldn't connect to server";
      return answer;
    }
  }

  const std::string request = "GET " + address.path + " HTTP/1.0\r\nHost: " + address.hostHeader +
                              "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
  for (size_t sent = 0; sent < request.size();) {
    // A send may take only part of the request, hence the loop. MSG_NOSIGNAL turns a connection
    // closed by the peer into an error return instead of a SIGPIPE that would end the process.
    const ssize_t n = send(s.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (const Wait wait = WaitForSocket(s.fd, POLLOUT, deadline, stop); wait != Wait::Ready)
        return failed(wait);
    } else {
      answer.error = "Failed sending data to the peer";
      return answer;
    }
  }

  // Read to the server's close or the end its Content-Length gives: the
  // headers, then no more than maxBytes.
  std::string received;
  size_t headerEnd = std::string::npos;
  bool lengthKnown = false;
  size_t length = 0;
  char buffer[4096];
  for (;;) {
    const ssize_t n = recv(s.fd, buffer, sizeof buffer, 0);
    if (n == 0) break;
    if (n < 0) {
      if (errno != EAGAIN && errno != EINTR) return failed(Wait::Failed);
      if (const Wait wait = WaitForSocket(s.fd, POLLIN, deadline, stop); wait != Wait::Ready)
        return failed(wait);
      continue;
    }
    received.append(buffer, static_cast<size_t>(n));
    if (headerEnd == std::string::npos) {
      // Searched from the start after each read, since the blank line may be split between two
      // reads.
      headerEnd = received.find("\r\n\r\n");
      std::string value;
      if (headerEnd != std::string::npos &&
          FindHeader(received.substr(0, headerEnd + 2), "Content-Length", value))
        lengthKnown = ParseLength(value, length);
      // An announced length over the limit is refused before the rest of the body is read.
      if (lengthKnown && length > maxBytes) {
        answer.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
        return answer;
      }
    }
    if (headerEnd == std::string::npos) {
      if (received.size() > kMaxHeaderBytes) {
        answer.error = "answer headers longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
        return answer;
      }
    } else if (received.size() - (headerEnd + 4) > maxBytes) {
      answer.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
      return answer;
    }
    if (lengthKnown && received.size() - (headerEnd + 4) >= length) break;
    // While data keeps arriving the loop never reaches WaitForSocket, so the deadline has to be
    // tested here as well.
    if (Clock::now() >= deadline) return failed(Wait::TimedOut);
  }
  if (headerEnd == std::string::npos) {
    answer.error = received.empty() ? "Server returned nothing (no headers, no data)" : "Weird server reply";
    return answer;
  }

  // "HTTP/1.x NNN reason"
  const size_t statusEnd = received.find("\r\n");
  const std::string statusLine = received.substr(0, statusEnd);
  // In "HTTP/1.0 200 OK" the space is at index 8 and the code at 9 to 11, so 12 characters are the
  // least that can hold a status.
  if (statusLine.size() < 12 || statusLine.compare(0, 7, "HTTP/1.") != 0 || statusLine[8] != ' ') {
    answer.error = "Weird server reply";
    return answer;
  }
  size_t status = 0;
  if (!ParseLength(statusLine.substr(9, 3), status)) {
    answer.error = "Weird server reply";
    return answer;
  }
  if (status != 200) {
    answer.error = "HTTP status " + std::to_string(status);
    return answer;
  }
  // Keeps the CRLF of the last header line; with no headers at all the count is 0 and the string
  // empty.
  const std::string headers = received.substr(statusEnd + 2, headerEnd + 2 - (statusEnd + 2));
  std::string value;
  // The body is taken as raw bytes and no transfer coding is undone, so chunk sizes would end up
  // inside it.
  if (FindHeader(headers, "Transfer-Encoding", value)) {
    answer.error = "a chunked answer to an HTTP/1.0 request";
    return answer;
  }
  std::string body = received.substr(headerEnd + 4);
  if (FindHeader(headers, "Content-Length", value)) {
    if (!lengthKnown) {
      answer.error = "a Content-Length that is not a number";
      return answer;
    }
    // The server closed before sending all it announced. Without a Content-Length the close itself
    // marks the end, and this cannot be told.
    if (body.size() < length) {
      answer.error = "Transferred a partial file";
      return answer;
    }
    // Drops bytes past the announced length that came in with the last read.
    body.resize(length);
  }
  answer.ok = true;
  answer.body = std::move(body);
  return answer;
}

}  // namespace platform::remote_config
