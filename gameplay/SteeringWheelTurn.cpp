#include "gameplay/SteeringWheelTurn.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/vehicle/VehicleController.h"

void SteeringWheelTurn::Start() { rest_ = GetTransform().LocalRotation(); }

// Turning right is clockwise as the driver sees it: the rim's top (its +Z)
// goes toward the driver's right (+X), a positive turn about the column (+Y).
void SteeringWheelTurn::Update() {
  if (GetEngine().device.visualsSkipped) return;
  const platform::VehicleController* v = vehicle.Get();
  turn_ = v ? std::clamp(v->SteerAngle() * ratio, -maxDegrees, maxDegrees) : 0.0f;
  GetTransform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(turn_), glm::vec3(0, 1, 0)));
}
