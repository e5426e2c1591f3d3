#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/Bounds.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
struct WorldState;
}  // namespace physics_detail

// What a collider's physics shape is built from: local space, before the
// transform's scale, metres.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, ConvexHull };
  Kind kind = Kind::Box;
  glm::vec3 halfExtents{0.5f};                     // Box
  float radius = 0.5f;                             // Sphere, Capsule
  float height = 2.0f;                             // Capsule: along local Y, caps included
  const std::vector<glm::vec3>* points = nullptr;  // ConvexHull; owned by the collider
};

// A shape that takes part in physics. Under a Rigidbody (on this object or
// above) it is part of that body; otherwise it is static and follows its
// transform when game code moves it. A trigger reports overlaps with
// OnTriggerEnter/OnTriggerExit and never pushes anything. Only enabled
// colliders on active objects exist in the world.
class Collider : public Component {
 public:
  // Whether this is a trigger volume rather than a solid.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape from the object's origin; local space, metres before scale.
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  // The nearest Rigidbody on this object or above it, or nullptr (static).
  Rigidbody* AttachedRigidbody() const;
  // What the physics shape is built from.
  virtual ColliderShape Shape() const = 0;
  // The shape's centre in world space, metres.
  glm::vec3 WorldCenter() const;
  // The smallest world-space box around the shape (for hulls: around its
  // points, without Bullet's margin).
  Bounds WorldBounds() const;

 protected:
  // Subclasses call this when a shape parameter changed; rebuilt at the next step.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldState;

  void OnEnable() final;
  void OnDisable() final;

  PhysicsWorld* world_ = nullptr;                 // set while enabled
  physics_detail::ColliderSlot* slot_ = nullptr;  // the world's record; null while disabled
  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;
};

}  // namespace platform
