/*
 * Ties a collider to the physics world and works out its world-space box. OnEnable stores the
 * world and registers the collider there, OnDisable removes it, and in between the setters pass
 * changes on through ShapeChanged. WorldBounds takes the local shape from Shape() and grows a box
 * around its transformed extreme points.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

void Collider::OnEnable() {
  world_ = &PhysicsWorld::Of(GetEngine());
  world_->state_->AddCollider(*this);
}

// Also runs before destruction: the pairs it was in end here, with their exits.
void Collider::OnDisable() {
  if (world_) world_->state_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Without a slot or a world the new value is just stored.
  if (slot_ && world_) world_->state_->ColliderChanged(*this);
}

// Searches from the collider's own object upwards, so the nearest body wins; null when no ancestor
// has one.
Rigidbody* Collider::AttachedRigidbody() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (Rigidbody* rb = t->GetObject().GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

glm::vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center_); }

Bounds Collider::WorldBounds() const {
  const Transform& t = GetTransform();
  const ColliderShape shape = Shape();
  // Absolute values, since a mirrored object's negative scale would otherwise give a negative
  // radius.
  const glm::vec3 scale = glm::abs(physics_detail::LossyScale(t));
  const glm::vec3 centre = WorldCenter();
  // Starts inverted so that the first added point sets both min and max.
  Bounds b{glm::vec3(1e30f), glm::vec3(-1e30f)};
  auto add = [&](const glm::vec3& world) {
    b.min = glm::min(b.min, world);
    b.max = glm::max(b.max, world);
  };
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose the signs: 5 is binary 101 and gives (+, -, +).
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        add(t.TransformPoint(center_ + sign * shape.halfExtents));
      }
      break;
    case ColliderShape::Kind::Sphere: {
      const float r = shape.radius * std::max({scale.x, scale.y, scale.z});
      add(centre - glm::vec3(r));
      add(centre + glm::vec3(r));
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const float r = shape.radius * std::max(scale.x, scale.z);
      // Radius 0.5 and height 2 at scale 1 give 0.5, so the ends lie 1 from the centre. A capsule
      // too short for its caps clamps to 0, a sphere.
      const float halfStraight = std::max(0.5f * shape.height * scale.y - r, 0.0f);
      for (float end : {-1.0f, 1.0f}) {
        const glm::vec3 cap = centre + t.Up() * (end * halfStraight);
        add(cap - glm::vec3(r));
        add(cap + glm::vec3(r));
      }
      break;
    }
    case ColliderShape::Kind::ConvexHull:
      if (!shape.points || shape.points->empty()) {
        // A hull without points becomes a single point, as the box would otherwise stay inverted.
        add(centre);
        break;
      }
      for (const glm::vec3& p : *shape.points) add(t.TransformPoint(center_ + p));
      break;
  }
  return b;
}

}  // namespace platform
