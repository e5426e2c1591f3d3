#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

// The vehicle's tail lamps glow dimly while it drives and brightly while the
// brakes are on, as a driver behind would see them. Sits on the vehicle root
// beside the vehicle controller; the material is the vehicle's own.
class VehicleLights : public platform::Component {
 public:
  std::shared_ptr<platform::Material> tailLamps;
  float drivingGlow = 0.35f;  // emission with the brakes off
  float brakingGlow = 1.0f;   // and on

  void Update() override;
};
