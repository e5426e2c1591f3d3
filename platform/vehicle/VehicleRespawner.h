#pragma once

#include "platform/core/Component.h"

namespace platform {

// The car controller's own respawn: puts a stuck or overturned vehicle back on
// its wheels, a little above the ground, at rest, where it stands or at the
// nearest spot clear of what it overlaps (the vehicle physics' own reset).
class VehicleRespawner : public Component {
 public:
  float lift = 0.6f;  // metres above the ground, for a vehicle without its own reset

  void Respawn();
};

}  // namespace platform
