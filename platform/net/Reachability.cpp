/*
 * Walks the system's interface list and reports a local network at the first usable IPv4 or IPv6
 * address, or NotReachable when there is none or the list cannot be read.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform::net {

Reachability ReachabilityFromInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  Reachability found = Reachability::NotReachable;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // An interface may be listed without an address, so the null test comes before sa_family is
    // read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
    if (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6) {
      found = Reachability::ReachableViaLocalAreaNetwork;
      break;
    }
  }
  freeifaddrs(list);
  return found;
}

}  // namespace platform::net
