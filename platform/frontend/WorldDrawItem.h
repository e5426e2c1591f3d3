#pragma once

#include <array>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class MeshRenderer;

// One mesh renderer as a frame draws it: its placement in the world and the
// sphere round it, gathered once and read by the shadow pass, the batcher
// and the lit passes. Valid for the frame it was gathered in.
struct WorldDrawItem {
  const MeshRenderer* renderer = nullptr;
  glm::mat4 model{1.0f};
  glm::mat3 normalMat{1.0f};  // of `model`, for the lighting
  glm::vec3 centre{0.0f};     // metres, world
  float radius = 0.0f;        // metres
  float viewDistance = 0.0f;  // metres along the view being drawn
  float pixelRadius = 0.0f;   // in the view being drawn
};

// A plane of a view volume, pointing inwards.
struct FrustumPlane {
  glm::vec3 n;
  float d;
};

// The six planes of a view-projection, pointing inwards.
std::array<FrustumPlane, 6> FrustumPlanes(const glm::mat4& viewProj);
bool SphereVisible(const std::array<FrustumPlane, 6>& planes, const glm::vec3& centre, float radius);

}  // namespace platform
