/*
 * Hands the reset to the VehicleController on the same object when there is one; otherwise moves
 * the object itself to a free upright pose and stops its body.
 */
#include "platform/vehicle/VehicleRespawner.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FreeSpot.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

void VehicleRespawner::Respawn() {
  if (auto* vehicle = GetObject().GetComponent<VehicleController>()) {
    vehicle->ResetVehicle();
    return;
  }
  Transform& t = GetTransform();
  auto* body = GetObject().GetComponent<Rigidbody>();
  const UprightPose pose = NearestFreeUprightPose(GetEngine(), t, body, lift);
  t.SetPositionAndRotation(pose.position, pose.rotation);
  // Without this the body would carry its old motion into the new pose.
  if (body) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

}  // namespace platform
