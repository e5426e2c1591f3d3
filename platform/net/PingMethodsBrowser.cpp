// The ping in a browser, which has neither raw nor plain sockets: the
// browser's own word on the connection (navigator.onLine), then the time a
// small request to the page's own host takes. A page served from a host it
// can reach is online; what lies beyond that host the page may not ask
// without that host's consent (cross-origin isolation), so the pinged
// address stands for "the network" and is not itself contacted.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <chrono>
#include <cstdio>

#include "platform/net/PingMethods.h"

namespace platform::net {

namespace {

using Clock = std::chrono::steady_clock;

// 1 online, 0 offline, -1 no browser (node runs the headless game).
int BrowserOnline() {
  return EM_ASM_INT({
    if (typeof navigator == "undefined" || typeof navigator.onLine != "boolean") return -1;
    if (typeof XMLHttpRequest == "undefined") return -1;
    return navigator.onLine ? 1 : 0;
  });
}

}  // namespace

ResolvedAddress Resolve(const std::string& address) {
  ResolvedAddress resolved;
  resolved.ok = !address.empty();
  return resolved;
}

PingOutcome IcmpEcho(const ResolvedAddress&, int, const std::atomic<bool>&, int&) {
  return PingOutcome::Unavailable;
}

PingOutcome TcpConnectTime(const ResolvedAddress&, uint16_t, int timeoutMs, const std::atomic<bool>& stop,
                           int& milliseconds) {
  const int online = BrowserOnline();
  if (online <= 0 || stop.load()) return PingOutcome::NoReply;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "HEAD");
  attr.attributes = EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE | EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs > 0 ? timeoutMs : 1);
  const auto start = Clock::now();
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, "index.html");
  if (!fetch) return PingOutcome::NoReply;
  const bool answered = fetch->status != 0;
  emscripten_fetch_close(fetch);
  if (!answered) return PingOutcome::NoReply;
  milliseconds =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  return PingOutcome::Replied;
}

}  // namespace platform::net
