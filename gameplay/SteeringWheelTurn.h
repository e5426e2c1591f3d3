#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class VehicleController;
}

// Turns a cab's steering wheel (its object, about its local Y, the column)
// with the vehicle's steered wheels, so the driver's hands on it turn too.
// A few times the road wheels' angle, held within what two hands can turn
// without letting go.
class SteeringWheelTurn : public platform::Component {
 public:
  platform::Ref<platform::VehicleController> vehicle;
  float ratio = 3.0f;        // wheel degrees per degree of the road wheels
  float maxDegrees = 95.0f;  // either way

  float TurnDegrees() const { return turn_; }  // now; positive turns right

  void Start() override;
  void Update() override;

 private:
  glm::quat rest_{1, 0, 0, 0};
  float turn_ = 0.0f;
};
