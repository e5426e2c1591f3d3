#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshRenderer.h"

namespace platform {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;  // 0..1 across each face (box) or around and along (round shapes)
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

// The unit mesh of a shape, centred on the origin and 1 m across on every
// axis, so a renderer's size is its scale. Round shapes have their axis on Y:
// a cylinder or cone stands on its base; a ring is a flat torus whose tube is
// a fifth of its radius wide and its full height tall. A quad lies flat in
// X-Z facing up (ground decals) and is drawn from both sides. Round shapes
// go round in `segments` steps: the full count for what is large on screen,
// the coarse one for what is small, where the facets are under a pixel deep.
inline constexpr int kFineRoundSegments = 28;
inline constexpr int kCoarseRoundSegments = 12;
MeshData BuildUnitMesh(MeshShape shape, int segments = kFineRoundSegments);

}  // namespace platform
