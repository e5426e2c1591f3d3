#include "platform/vehicle/FreeSpot.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

// Rings of candidate spots around the vehicle, metres apart, out to the last;
// directions per ring.
constexpr float kRingStep = 0.5f;
constexpr float kFurthest = 8.0f;
constexpr int kDirections = 16;
// The ground is looked for from this far above the vehicle, this far down.
constexpr float kProbeHeight = 3.0f;
constexpr float kProbeLength = 10.0f;
// A spot counts as the same ground when it lies this much below or above
// (metres): a kerb or a ramp, not a parked car's roof or a quay's foot.
constexpr float kGroundBelow = 1.5f;
constexpr float kGroundAbove = 0.7f;

}  // namespace

UprightPose NearestFreeUprightPose(Engine& engine, const Transform& vehicle, const Rigidbody* body,
                                   float lift) {
  UprightPose pose;
  pose.rotation = vehicle.UprightHeading();
  const glm::vec3 here = vehicle.Position();
  pose.position = here + glm::vec3(0.0f, lift, 0.0f);
  PhysicsWorld* world = PhysicsWorld::Find(engine);
  if (!world) return pose;

  auto groundAt = [&](const glm::vec3& spot, float& y) {
    RaycastHit hit;
    const glm::vec3 probe(spot.x, here.y + kProbeHeight, spot.z);
    if (!world->Raycast(probe, glm::vec3(0, -1, 0), kProbeLength, hit, false, body)) return false;
    y = hit.point.y;
    return y > here.y - kGroundBelow && y < here.y + kGroundAbove;
  };
  bool groundHere = false;
  float y = 0.0f;
  if (groundAt(here, y)) {
    pose.position.y = y + lift;
    groundHere = true;
  }
  if (!body) return pose;

  // Nearest first; on each ring, straight back first (out of what the nose
  // was pushed into), then round both ways.
  const glm::vec3 back = pose.rotation * glm::vec3(0, 0, -1);
  for (float radius = 0.0f; radius <= kFurthest + 1e-3f; radius += kRingStep) {
    const int directions = radius == 0.0f ? 1 : kDirections;
    for (int k = 0; k < directions; ++k) {
      const int turn = (k + 1) / 2 * (k % 2 ? 1 : -1);
      const glm::quat around =
          glm::angleAxis(6.2831853f * static_cast<float>(turn) / kDirections, glm::vec3(0, 1, 0));
      const glm::vec3 spot = here + around * back * radius;
      if (!groundAt(spot, y)) continue;
      const glm::vec3 candidate(spot.x, y + lift, spot.z);
      if (!world->BodyOverlapsAt(*body, candidate, pose.rotation)) {
        pose.position = candidate;
        return pose;
      }
    }
  }
  if (!groundHere) pose.position = here + glm::vec3(0.0f, lift, 0.0f);
  return pose;
}

}  // namespace platform
