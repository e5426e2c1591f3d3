#pragma once

#include <glm/glm.hpp>

namespace platform {

// An axis-aligned box in world space, metres. Empty boxes have min > max.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 Center() const { return (min + max) * 0.5f; }
  // Full extents along each axis.
  glm::vec3 Size() const { return max - min; }
  // Points on the faces count as inside.
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
  // Whether `inner` lies wholly inside (a car parked within its bay).
  bool Contains(const Bounds& inner) const { return Contains(inner.min) && Contains(inner.max); }
  // Touching faces count as meeting.
  bool Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
  }
};

}  // namespace platform
