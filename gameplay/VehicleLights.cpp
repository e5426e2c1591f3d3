#include "gameplay/VehicleLights.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/vehicle/VehicleController.h"

namespace {
// Pedal travel below this is a foot resting on it, not braking.
constexpr float kBraking = 0.05f;
}  // namespace

void VehicleLights::Update() {
  // The lamps only show: a headless run has no picture to light.
  if (!tailLamps || GetEngine().device.visualsSkipped) return;
  auto* car = GetObject().GetComponent<platform::VehicleController>();
  const bool braking = car && (car->BrakeInput() > kBraking || car->HandbrakeInput() > kBraking);
  tailLamps->emission = braking ? brakingGlow : drivingGlow;
}
