// Reachability in the browser build, where the system's interface list
// (netlink) does not exist: in a page the browser's own word (navigator.onLine,
// and the connection's type where the browser tells it); under node (the test
// suites and headless runs of this build) the machine's interfaces, as on the
// desktop.
#include <emscripten.h>

#include "platform/net/Reachability.h"

namespace platform::net {

namespace {

// 0 not reachable, 1 a carrier's data network, 2 a local network.
EM_JS(int, ReachabilityJs, (), {
  if (typeof process == "object" && process.versions && process.versions.node) {
    var interfaces = require("os").networkInterfaces();
    for (var name in interfaces) {
      if (interfaces[name].some(function(a) { return !a.internal; })) return 2;
    }
    return 0;
  }
  if (typeof navigator == "undefined" || !navigator.onLine) return 0;
  var connection = navigator.connection;
  return connection && connection.type == "cellular" ? 1 : 2;
});

}  // namespace

Reachability ReachabilityFromInterfaces() {
  switch (ReachabilityJs()) {
    case 1:
      return Reachability::ReachableViaCarrierDataNetwork;
    case 2:
      return Reachability::ReachableViaLocalAreaNetwork;
    default:
      return Reachability::NotReachable;
  }
}

}  // namespace platform::net
