#pragma once

#include <utility>
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// The convex hull of a cloud of points (a car body, a ramp). Its surface sits
// about a centimetre outside the points: Bullet keeps a margin around hulls.
class MeshCollider final : public Collider {
 public:
  // Local space, metres before scale, relative to Center(); at least four
  // points not in one plane make a solid.
  const std::vector<glm::vec3>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec3> points) {
    points_ = std::move(points);
    ShapeChanged();
  }
  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::ConvexHull;
    s.points = &points_;
    return s;
  }

 private:
  std::vector<glm::vec3> points_;
};

}  // namespace platform
