#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule along local Y centred on Center(). The radius scales with the
// larger of the X and Z scales, the height with the Y scale.
class CapsuleCollider final : public Collider {
 public:
  // Metres before scale; above zero.
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  // End to end, caps included, metres before scale; a height below twice the
  // radius gives a sphere.
  float Height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    return s;
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace platform
