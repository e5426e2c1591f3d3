#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

// The showroom's camera rig: glides toward `targetPos`, which the vehicle
// showroom sets to the spot of the vehicle on show.
class SelectionCamera : public platform::Component {
 public:
  glm::vec3 targetPos{0.0f};  // world position; the rig's own at start-up

  void Awake() override;
  void Update() override;
};
