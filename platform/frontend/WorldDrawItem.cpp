/*
 * Culls bounding spheres against a view volume: FrustumPlanes derives the planes from a matrix,
 * and SphereVisible tests a sphere against them.
 */
#include "platform/frontend/WorldDrawItem.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace platform {

std::array<FrustumPlane, 6> FrustumPlanes(const glm::mat4& m) {
  std::array<FrustumPlane, 6> planes;
  // GLM indexes by column first, so each row is gathered across the four columns. A point is
  // inside when -w <= x, y, z <= w in clip space, which gives row3 plus or minus each other row.
  const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
  const glm::vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (int i = 0; i < 6; ++i) {
    // Unit normals make dot(n, c) + d a true distance, comparable with a radius.
    const float len = glm::length(glm::vec3(raw[i]));
    planes[static_cast<size_t>(i)] = {glm::vec3(raw[i]) / len, raw[i].w / len};
  }
  return planes;
}

bool SphereVisible(const std::array<FrustumPlane, 6>& planes, const glm::vec3& c, float r) {
  for (const FrustumPlane& p : planes)
    if (glm::dot(p.n, c) + p.d < -r) return false;
  return true;
}

}  // namespace platform
