// Bullet shapes from collider descriptions, with the transform's scale baked in.
#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics_detail {

namespace {

// Degenerate sizes would give Bullet NaNs; a tenth of a millimetre is "nothing".
constexpr float kMinSize = 1e-4f;
// Bullet keeps this margin outside hulls (inside boxes); small enough to not
// show, large enough for its distance algorithms to stay robust.
constexpr float kHullMargin = 0.01f;
// Boxes keep their margin inside their faces; thin boxes need a smaller one.
constexpr float kBoxMargin = 0.04f;

float MaxComponent(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }
float MinComponent(const glm::vec3& v) { return std::min({v.x, v.y, v.z}); }

struct CapsuleSize {
  float radius;
  float cylinder;  // length of the straight part
};

CapsuleSize ScaledCapsule(const ColliderShape& shape, const glm::vec3& s) {
  const float radius = std::max(std::abs(shape.radius) * std::max(s.x, s.z), kMinSize);
  const float height = std::abs(shape.height) * s.y;
  return {radius, std::max(height - 2.0f * radius, 0.0f)};
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = glm::max(glm::abs(shape.halfExtents) * s, glm::vec3(kMinSize));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      box->setMargin(std::min(kBoxMargin, 0.2f * MinComponent(half)));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(std::abs(shape.radius) * MaxComponent(s), kMinSize));
    case ColliderShape::Kind::Capsule: {
      const CapsuleSize c = ScaledCapsule(shape, s);
      return std::make_unique<btCapsuleShape>(c.radius, c.cylinder);
    }
    case ColliderShape::Kind::ConvexHull: {
      if (!shape.points || shape.points->empty()) return std::make_unique<btSphereShape>(kMinSize);
      auto hull = std::make_unique<btConvexHullShape>();
      for (const glm::vec3& p : *shape.points) hull->addPoint(ToBt(p * s), false);
      hull->recalcLocalAabb();
      hull->setMargin(kHullMargin);
      return hull;
    }
  }
  return std::make_unique<btSphereShape>(kMinSize);
}

float ShapeVolume(const ColliderShape& shape, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  constexpr float kMinVolume = kMinSize * kMinSize * kMinSize;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 size = glm::abs(shape.halfExtents) * s * 2.0f;
      return std::max(size.x * size.y * size.z, kMinVolume);
    }
    case ColliderShape::Kind::Sphere: {
      const float r = std::abs(shape.radius) * MaxComponent(s);
      return std::max(4.0f / 3.0f * glm::pi<float>() * r * r * r, kMinVolume);
    }
    case ColliderShape::Kind::Capsule: {
      const CapsuleSize c = ScaledCapsule(shape, s);
      const float r = c.radius;
      return glm::pi<float>() * r * r * (c.cylinder + 4.0f / 3.0f * r);
    }
    case ColliderShape::Kind::ConvexHull: {
      // The bounding box: near enough to share mass between the parts of a body.
      if (!shape.points || shape.points->empty()) return kMinVolume;
      glm::vec3 lo = (*shape.points)[0] * s, hi = lo;
      for (const glm::vec3& p : *shape.points) {
        lo = glm::min(lo, p * s);
        hi = glm::max(hi, p * s);
      }
      const glm::vec3 size = hi - lo;
      return std::max(size.x * size.y * size.z, kMinVolume);
    }
  }
  return kMinVolume;
}

float ThinnestHalfExtent(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  return 0.5f * MinComponent(ToGlm(hi - lo));
}

glm::vec3 LossyScale(const Transform& t) { return t.LossyScale(); }

}  // namespace platform::physics_detail
