#pragma once

#include <stdexcept>
#include <string>

#include "platform/ads/AdBehaviour.h"

namespace platform::ads {

// What a network's call raises when it fails outright (deployment setting
// `raises`). Callers that must not stop catch it and log its message.
struct AdCallFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Raises AdCallFailed when calls of this kind are set to raise.
inline void ThrowIfRaising(const UnitBehaviour& behaviour, Network network, AdKind kind, const char* call) {
  if (behaviour.raises)
    throw AdCallFailed(std::string("ad network ") + NetworkName(network) + " " + KindName(kind) + ": " +
                       call + " failed");
}

}  // namespace platform::ads
