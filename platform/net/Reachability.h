#pragma once

namespace platform::net {

// Whether the device has a way out at all (it does not say the way is quick).
enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// From the network interfaces: reachable when one that is not loopback is up,
// running and has an address.
Reachability ReachabilityFromInterfaces();

}  // namespace platform::net
