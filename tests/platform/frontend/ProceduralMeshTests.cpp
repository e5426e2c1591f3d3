#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/frontend/ProceduralMesh.h"

using platform::BuildUnitMesh;
using platform::MeshShape;

namespace {

// The coarse round shapes stand in for the fine ones when small on screen:
// the same unit bounds and outward normals, far fewer triangles, and every
// index inside its vertex list.
TEST(ProceduralMesh, CoarseRoundShapesKeepTheBoundsWithFewerTriangles) {
  const MeshShape round[] = {MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Cone, MeshShape::Ring};
  for (MeshShape shape : round) {
    SCOPED_TRACE(static_cast<int>(shape));
    const platform::MeshData fine = BuildUnitMesh(shape);
    const platform::MeshData coarse = BuildUnitMesh(shape, platform::kCoarseRoundSegments);
    EXPECT_LT(coarse.indices.size() * 2, fine.indices.size());
    for (const platform::MeshData* mesh : {&fine, &coarse}) {
      ASSERT_EQ(mesh->indices.size() % 3, 0u);
      glm::vec3 low(1e9f), high(-1e9f);
      for (const platform::MeshVertex& v : mesh->vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      }
      EXPECT_NEAR(high.y - low.y, 1.0f, 1e-4f) << "a unit tall";
      EXPECT_LE(high.x, 0.5f + 1e-4f);
      EXPECT_GE(low.x, -0.5f - 1e-4f);
      for (uint16_t index : mesh->indices) ASSERT_LT(index, mesh->vertices.size());
    }
  }
}

}  // namespace
