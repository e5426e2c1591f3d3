#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box centred on Center(), aligned with the object's axes.
class BoxCollider final : public Collider {
 public:
  // Full extents along local X, Y, Z, metres before scale; each above zero.
  const glm::vec3& Size() const { return size_; }
  void SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
  }
  ColliderShape Shape() const override {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = size_ * 0.5f;
    return s;
  }

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace platform
