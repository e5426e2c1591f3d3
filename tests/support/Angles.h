#pragma once

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

// The angle of the turn from one rotation to the other, degrees (0 to 180).
inline float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}
