#pragma once

#include "platform/core/Component.h"

namespace platform {

// The car controller's own respawn: puts a stuck or overturned vehicle back on
// its wheels where it stands, a little above the ground, at rest.
class VehicleRespawner : public Component {
 public:
  float lift = 0.6f;  // metres above its current position

  void Respawn();
};

}  // namespace platform
