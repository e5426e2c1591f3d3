// Placeholder until the ray-cast vehicle lands: inputs are kept and speed is
// read from the body, but nothing drives the wheels yet.
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void VehicleController::SetInputs(float steer, float throttle, float brake, float handbrake) {
  steer_ = std::clamp(steer, -1.0f, 1.0f);
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  brake_ = std::clamp(brake, 0.0f, 1.0f);
  handbrake_ = std::clamp(handbrake, 0.0f, 1.0f);
}

void VehicleController::Start() { body_ = GetObject().GetComponent<Rigidbody>(); }

void VehicleController::FixedUpdate() {
  if (body_) forwardSpeed_ = glm::dot(body_->Velocity(), GetTransform().Forward());
}

void VehicleController::Update() {}

void VehicleController::ResetVehicle() {
  Transform& t = GetTransform();
  glm::vec3 forward = t.Forward();
  forward.y = 0.0f;
  const float yaw = glm::dot(forward, forward) > 1e-6f ? std::atan2(forward.x, forward.z) : 0.0f;
  t.SetPositionAndRotation(t.Position() + glm::vec3(0, 0.5f, 0), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  if (body_) {
    body_->SetVelocity(glm::vec3(0.0f));
    body_->SetAngularVelocity(glm::vec3(0.0f));
  }
}

}  // namespace platform
