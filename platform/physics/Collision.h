#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Collider;
class Object;
class Rigidbody;

// One point where two colliders touch, in world space.
struct ContactPoint {
  glm::vec3 point{0.0f};               // metres, midway between the two surfaces
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit; points from the other collider toward the receiver's
  float separation = 0.0f;             // metres; negative while the surfaces overlap
};

// What OnCollisionEnter receives: the other side of a contact that has just
// begun. The pointers are valid for the duration of the callback.
struct Collision {
  Collider* collider = nullptr;        // the other side's collider
  Object* object = nullptr;            // that collider's object
  Rigidbody* rigidbody = nullptr;      // the other side's body; nullptr when it is static
  std::vector<ContactPoint> contacts;  // at least one
  glm::vec3 relativeVelocity{
      0.0f};  // m/s: other side's velocity at the contact minus ours, before the impact
};

// The closest thing a ray met.
struct RaycastHit {
  glm::vec3 point{0.0f};           // world, metres
  glm::vec3 normal{0.0f};          // unit surface normal at the point
  float distance = 0.0f;           // metres from the ray's origin
  Collider* collider = nullptr;    // dangles once that collider is destroyed
  Rigidbody* rigidbody = nullptr;  // the collider's simulated body, or nullptr
};

}  // namespace platform
