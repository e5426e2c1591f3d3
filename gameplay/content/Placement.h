#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Where a thing stands: the centre of its base, metres, and its turn in
// degrees. Files usually give only a yaw (about +Y; 90 turns +Z forward to +X);
// a full turn is applied roll, then pitch, then yaw, as in the editor tools
// the levels were laid out with.
struct Placement {
  glm::vec3 position{0.0f};
  glm::vec3 eulerDegrees{0.0f};  // x pitch, y yaw, z roll

  glm::quat Rotation() const {
    const glm::vec3 r = glm::radians(eulerDegrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  }
  // A point given in this placement's own frame, in the parent's frame.
  glm::vec3 Apply(const glm::vec3& local) const { return position + Rotation() * local; }
};

// A trigger box standing on the ground: a checkpoint gate or a parking bay.
// `size` is the full extent (width across, height, depth along +Z).
struct VolumeDef {
  Placement placement;
  glm::vec3 size{3.2f, 2.0f, 6.0f};

  // Whether a point of the parent's frame lies inside the box.
  bool Contains(const glm::vec3& point) const {
    const glm::vec3 local = glm::inverse(placement.Rotation()) * (point - placement.position);
    const glm::vec3 half = size * 0.5f;
    return glm::abs(local.x) <= half.x && local.y >= 0.0f && local.y <= size.y && glm::abs(local.z) <= half.z;
  }
};
