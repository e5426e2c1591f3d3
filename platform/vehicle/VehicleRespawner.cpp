#include "platform/vehicle/VehicleRespawner.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void VehicleRespawner::Respawn() {
  Transform& t = GetTransform();
  // Keep the heading, drop the roll and pitch.
  glm::vec3 forward = t.Forward();
  forward.y = 0.0f;
  const float yaw = glm::dot(forward, forward) > 1e-6f ? std::atan2(forward.x, forward.z) : 0.0f;
  t.SetPositionAndRotation(t.Position() + glm::vec3(0, lift, 0),
                           glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  if (auto* body = GetObject().GetComponent<Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

}  // namespace platform
