#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A ball centred on Center(). Scaled by the largest axis of the transform's scale.
class SphereCollider final : public Collider {
 public:
  // Metres before scale; above zero.
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
