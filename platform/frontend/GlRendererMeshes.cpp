// The meshes the renderer draws: its procedural shapes (the round ones in a
// fine and a coarse version), and meshes that came from content (vehicle
// bodies), uploaded the first time they are drawn.
#include <algorithm>
#include <cstddef>

#include "platform/frontend/GlApi.h"

#include "platform/frontend/GlRenderer.h"
#include "platform/frontend/ProceduralMesh.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

void GlRenderer::UploadUnitMesh(const MeshData& data, GpuMesh& m) {
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<int>(data.indices.size());
  MakeVertexArrays(m);
}

// Two views of a mesh's vertices (MeshVertex, interleaved): one drawn an
// object a call, and one whose instance attributes are pointed into the
// frame's instance buffer at each draw.
void GlRenderer::MakeVertexArrays(GpuMesh& m) {
  static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "content meshes are interleaved the same way");
  for (unsigned* vao : {&m.vao, &m.instancedVao}) {
    glGenVertexArrays(1, vao);
    glBindVertexArray(*vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  }
  for (GLuint attribute = 3; attribute <= 11; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
}

const GlRenderer::GpuMesh& GlRenderer::MeshOf(const MeshRenderer& renderer, float sizeOnScreen) {
  if (!renderer.mesh) {
    const auto shape = static_cast<size_t>(renderer.shape);
    // Below this radius (pixels or shadow texels) the fine facets are less than a pixel deep.
    constexpr float kCoarseBelow = 28.0f;
    return sizeOnScreen < kCoarseBelow && coarseMeshes_[shape].vao ? coarseMeshes_[shape] : meshes_[shape];
  }
  ContentMesh& slot = contentMeshes_[renderer.mesh.get()];
  if (slot.source) return slot.gpu;
  slot.source = renderer.mesh;
  const Mesh& mesh = *renderer.mesh;
  // Interleaved as the shapes are: position, normal, and a uv the lit shader
  // reads but a painted body does not use.
  std::vector<float> vertices;
  vertices.reserve(mesh.positions.size() * 8);
  float radius = 0.0f;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3 p = mesh.positions[i];
    const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, 0.0f, 0.0f});
    radius = std::max(radius, glm::length(p));
  }
  GpuMesh& m = slot.gpu;
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  MakeVertexArrays(m);
  m.indexCount = static_cast<int>(mesh.indices.size());
  m.indexType = GL_UNSIGNED_INT;
  m.radius = radius;
  return m;
}

}  // namespace platform
