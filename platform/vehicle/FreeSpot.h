#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Engine;
class Rigidbody;
class Transform;

// Where a stuck or overturned vehicle goes back on its wheels: upright with
// its heading kept, `lift` metres above the ground at the nearest spot (within
// a few metres, on about the ground level it stands on) where its solid shape
// overlaps nothing, so one pinned against a wall or parked in another car
// comes out beside it. Where it is, upright, when nowhere near is free.
struct UprightPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
UprightPose NearestFreeUprightPose(Engine& engine, const Transform& vehicle, const Rigidbody* body,
                                   float lift);

}  // namespace platform
