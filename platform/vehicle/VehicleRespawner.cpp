#include "platform/vehicle/VehicleRespawner.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void VehicleRespawner::Respawn() {
  Transform& t = GetTransform();
  t.SetPositionAndRotation(t.Position() + glm::vec3(0, lift, 0), t.UprightHeading());
  if (auto* body = GetObject().GetComponent<Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

}  // namespace platform
