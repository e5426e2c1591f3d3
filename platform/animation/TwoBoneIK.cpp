#include "platform/animation/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace platform {

namespace {

// The shortest turn that takes direction `from` to direction `to`.
glm::quat TurnBetween(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 f = glm::normalize(from), t = glm::normalize(to);
  const float cosine = glm::dot(f, t);
  if (cosine > 0.99999f) return {1, 0, 0, 0};
  if (cosine < -0.99999f) {
    const glm::vec3 other = std::fabs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(glm::cross(f, other)));
  }
  return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(f, t)));
}

// Turns `bone` in world space by `turn`, keeping its position.
void TurnInWorld(Transform& bone, const glm::quat& turn) {
  bone.SetRotation(glm::normalize(turn * bone.Rotation()));
}

}  // namespace

// The elbow's place follows from the three lengths (law of cosines) and the
// plane the hint picks; the upper bone is turned to point at it, then the
// lower bone to point at the target. Shortest turns keep each bone's twist.
void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const glm::vec3& target,
                    const glm::vec3& bendHint, float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (weight <= 0.0f) return;
  const glm::vec3 a = upper.Position(), b = lower.Position(), c = end.Position();
  const float lab = glm::length(b - a), lcb = glm::length(c - b);
  const glm::vec3 toTarget = target - a;
  if (lab < 1e-5f || lcb < 1e-5f || glm::length(toTarget) < 1e-5f) return;
  const glm::quat upperBefore = upper.LocalRotation(), lowerBefore = lower.LocalRotation();

  constexpr float kSlack = 1e-4f;
  const float lat = std::clamp(glm::length(toTarget), std::fabs(lab - lcb) + kSlack, lab + lcb - kSlack);
  const glm::vec3 along = glm::normalize(toTarget);
  glm::vec3 side = bendHint - along * glm::dot(bendHint, along);
  if (glm::length(side) < 1e-5f) {
    // No hint across the reach: keep the plane the limb bends in now.
    side = (b - a) - along * glm::dot(b - a, along);
    if (glm::length(side) < 1e-5f)
      side = glm::cross(along, std::fabs(along.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  }
  side = glm::normalize(side);
  const float cosA = std::clamp((lab * lab + lat * lat - lcb * lcb) / (2.0f * lab * lat), -1.0f, 1.0f);
  const glm::vec3 elbow = a + along * (lab * cosA) + side * (lab * std::sqrt(1.0f - cosA * cosA));
  const glm::vec3 reached = a + along * lat;

  TurnInWorld(upper, TurnBetween(b - a, elbow - a));
  TurnInWorld(lower, TurnBetween(end.Position() - lower.Position(), reached - lower.Position()));
  if (weight < 1.0f) {
    upper.SetLocalRotation(glm::slerp(upperBefore, upper.LocalRotation(), weight));
    lower.SetLocalRotation(glm::slerp(lowerBefore, lower.LocalRotation(), weight));
  }
}

}  // namespace platform
