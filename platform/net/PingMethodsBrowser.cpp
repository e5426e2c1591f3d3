// The ping in a browser, which has neither raw nor plain sockets: the
// browser's own word on the connection (navigator.onLine), then the time a
// small request to the page's own host takes. A page served from a host it
// can reach is online; what lies beyond that host the page may not ask
// without that host's consent (cross-origin isolation), so the pinged
// address stands for "the network" and is not itself contacted.
//
// Under node (the test suites and the headless runs of this build) there is
// no browser to ask, but there are sockets: the TCP connect is timed as on
// the desktop, so a run there takes the same turns as the desktop's.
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

// The time until node's socket to host:port is accepted or refused (either
// way the host has answered), or -1. The ping's thread cannot wait for its
// own event loop, so a worker of its own connects and reports through shared
// memory; the wait is cut in slices to see `stop` (a one-byte flag).
EM_JS(int, NodeConnectTimeJs, (const char* hostName, int port, int timeoutMs, const void* stop), {
  if (typeof process != "object" || !process.versions || !process.versions.node) return -1;
  var shared = new Int32Array(new SharedArrayBuffer(8));
  var connector = new (require("worker_threads").Worker)(
      "var w = require('worker_threads'); var d = w.workerData; var f = new Int32Array(d.shared);" +
          "var net = require('net'); var t0 = process.hrtime.bigint();" +
          "var s = net.connect({host: d.host, port: d.port});" +
          "function done(ok) { f[1] = Number((process.hrtime.bigint() - t0) / 1000000n);" +
          "  Atomics.store(f, 0, ok ? 1 : 2); Atomics.notify(f, 0); s.destroy(); process.exit(0); }" +
          "s.on('connect', function () { done(true); });" +
          "s.on('error', function (e) { done(e.code == 'ECONNREFUSED'); });" +
          "setTimeout(function () { done(false); }, d.timeoutMs);",
      {
        eval : true,
        workerData :
            {shared : shared.buffer, host : UTF8ToString(hostName), port : port, timeoutMs : timeoutMs}
      });
  // Spawning the worker is not part of the round trip; its start is bounded too.
  var deadline = Date.now() + timeoutMs + 2000;
  while (Atomics.load(shared, 0) == 0 && Date.now() < deadline && !Atomics.load(HEAPU8, stop))
    Atomics.wait(shared, 0, 0, 50);
  var outcome = Atomics.load(shared, 0);
  if (outcome == 0) connector.terminate();
  return outcome == 1 ? shared[1] : -1;
});

int NodeConnectTime(const std::string& host, uint16_t port, int timeoutMs, const std::atomic<bool>& stop) {
  static_assert(sizeof(std::atomic<bool>) == 1, "read from JavaScript as one byte");
  return NodeConnectTimeJs(host.c_str(), port, timeoutMs, &stop);
}

}  // namespace

ResolvedAddress Resolve(const std::string& address) {
  ResolvedAddress resolved;
  resolved.ok = !address.empty();
  resolved.host = address;
  return resolved;
}

PingOutcome IcmpEcho(const ResolvedAddress&, int, const std::atomic<bool>&, int&) {
  return PingOutcome::Unavailable;
}

PingOutcome TcpConnectTime(const ResolvedAddress& to, uint16_t port, int timeoutMs,
                           const std::atomic<bool>& stop, int& milliseconds) {
  const int online = BrowserOnline();
  if (online < 0) {
    const int ms = NodeConnectTime(to.host, port, timeoutMs, stop);
    if (ms < 0) return PingOutcome::NoReply;
    milliseconds = ms;
    return PingOutcome::Replied;
  }
  if (online == 0 || stop.load()) return PingOutcome::NoReply;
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
