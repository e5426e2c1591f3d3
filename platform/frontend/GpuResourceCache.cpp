/*
 * Makes and keeps the GL objects that drawing looks up by shape, mesh, texture name or render
 * texture. Init uploads the unit shapes and a white texture; content meshes, named textures and
 * render targets are made at the first request and found again in maps afterwards. White stands in
 * for a texture that is absent or could not be generated, so Init has to run before any lookup.
 * Lookups may create and bind GL objects, so a caller sets the bindings it needs after them. The
 * maps hold plain GL names, which the Delete functions free.
 */
#include "platform/frontend/GpuResourceCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>
#include "platform/frontend/GlApi.h"

#include "platform/device/Log.h"
#include "platform/frontend/ProceduralMesh.h"
#include "platform/frontend/TextureGenerator.h"
#include "platform/frontend/TextureUpload.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"

namespace platform {

GpuResourceCache::~GpuResourceCache() {
  // GL ignores the name 0 in its delete calls, so slots that were never filled, such as the coarse
  // box and quad or a texture that failed to generate, need no test here.
  for (auto& [source, content] : contentMeshes_) Delete(content.gpu);
  for (auto* shapes : {&meshes_, &coarseMeshes_})
    for (GpuMesh& m : *shapes) Delete(m);
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture.id);
  for (auto& [key, target] : renderTargets_) Delete(target);
  glDeleteTextures(1, &white_.id);
}

void GpuResourceCache::Delete(const GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteVertexArrays(1, &m.instancedVao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
}

void GpuResourceCache::Delete(const RenderTarget& target) {
  glDeleteFramebuffers(1, &target.fbo);
  glDeleteTextures(1, &target.color);
  glDeleteRenderbuffers(1, &target.depth);
}

void GpuResourceCache::Init() {
  const MeshShape shapes[] = {MeshShape::Box,  MeshShape::Cylinder, MeshShape::Sphere,
                              MeshShape::Quad, MeshShape::Cone,     MeshShape::Ring};
  for (MeshShape shape : shapes) {
    // Only the round shapes get a coarse version. For a box or a quad the coarse slot keeps vao 0,
    // which MeshOf reads as "use the fine one".
    const bool round = shape != MeshShape::Box && shape != MeshShape::Quad;
    UploadUnitMesh(BuildUnitMesh(shape), meshes_[static_cast<size_t>(shape)]);
    if (round)
      UploadUnitMesh(BuildUnitMesh(shape, kCoarseRoundSegments), coarseMeshes_[static_cast<size_t>(shape)]);
  }
  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_.id);
  glBindTexture(GL_TEXTURE_2D, white_.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  // The default minifying filter reads mip levels, and this texture has just one; without a plain
  // filter it would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// ============================================================================
// Meshes
// ============================================================================

void GpuResourceCache::UploadUnitMesh(const MeshData& data, GpuMesh& m) {
  // The indices here are 16-bit, matching GpuMesh's default indexType, and the default radius is
  // left as it is: 0.866 is half the diagonal of a unit cube.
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
void GpuResourceCache::MakeVertexArrays(GpuMesh& m) {
  // Ties the struct to the eight floats a vertex that ContentMeshOf writes by hand; a new field in
  // MeshVertex would shift every content mesh's attributes.
  static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "content meshes are interleaved the same way");
  for (unsigned* vao : {&m.vao, &m.instancedVao}) {
    glGenVertexArrays(1, vao);
    glBindVertexArray(*vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // A vertex array records the index buffer bound while it is current, so this has to follow
    // glBindVertexArray and be repeated for each of the two.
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
  // The instanced array was the second of the pair and is still bound, so it alone gets these: 3
  // to 6 are the model matrix's columns, 7 to 9 the normal matrix's, 10 the size and 11 the
  // colour. A divisor of 1 steps them once an instance instead of once a vertex.
  for (GLuint attribute = 3; attribute <= 11; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  // Unbound so that a later index buffer binding cannot change the array just set up.
  glBindVertexArray(0);
}

const GpuMesh& GpuResourceCache::MeshOf(const MeshRenderer& renderer, float sizeOnScreen) {
  if (!renderer.mesh) {
    const auto shape = static_cast<size_t>(renderer.shape);
    // Below this radius (pixels or shadow texels) the fine facets are less than a pixel deep.
    constexpr float kCoarseBelow = 28.0f;
    // A sphere of radius 20 is drawn coarse and one of 28 fine; a box of 20 is fine too, having no
    // coarse version. The default size, kFullDetail, is far above both limits and so picks the
    // fine mesh.
    return sizeOnScreen < kCoarseBelow && coarseMeshes_[shape].vao ? coarseMeshes_[shape] : meshes_[shape];
  }
  // Below this radius a car's coarse body differs from its fine one by less
  // than a pixel or texel at its edges.
  constexpr float kCoarseContentBelow = 40.0f;
  if (renderer.mesh->coarse && sizeOnScreen < kCoarseContentBelow)
    return ContentMeshOf(renderer.mesh->coarse);
  return ContentMeshOf(renderer.mesh);
}

const GpuMesh& GpuResourceCache::ContentMeshOf(const std::shared_ptr<const Mesh>& source) {
  // The map is keyed by address, so the slot also shares ownership of the mesh: while it is held,
  // no other mesh can turn up at the same address and be taken for it. A slot fresh from
  // operator[] has a null source, which marks it as not yet uploaded.
  ContentMesh& slot = contentMeshes_[source.get()];
  if (slot.source) return slot.gpu;
  slot.source = source;
  const Mesh& mesh = *source;
  // Interleaved as the shapes are: position, normal, and a uv the lit shader
  // reads but a painted body does not use.
  std::vector<float> vertices;
  vertices.reserve(mesh.positions.size() * 8);
  float radius = 0.0f;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3 p = mesh.positions[i];
    // A mesh with fewer normals than positions gets straight up for the rest.
    const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, 0.0f, 0.0f});
    // Measured from the mesh's origin, not its centre: vertices at x = -1 and x = 3 give 3.
    radius = std::max(radius, glm::length(p));
  }
  GpuMesh& m = slot.gpu;
  // Made in the middle of a pass: the index buffer binding belongs to the
  // bound vertex array, which would be left drawing this mesh's indices.
  glBindVertexArray(0);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  MakeVertexArrays(m);
  // Content indices are uploaded as 32-bit, so the type must change along with the count or the
  // draw would read each index as two.
  m.indexCount = static_cast<int>(mesh.indices.size());
  m.indexType = GL_UNSIGNED_INT;
  m.radius = radius;
  return m;
}

// ============================================================================
// Textures
// ============================================================================

const GpuTexture& GpuResourceCache::TextureOf(const Material& material) {
  return material.mainTexture ? TextureNamed(material.mainTexture->name) : white_;
}

const GpuTexture& GpuResourceCache::TextureNamed(const std::string& name) {
  auto it = textures_.find(name);
  // An entry with id 0 is a name that failed before; it gives white without generating or logging
  // again.
  if (it != textures_.end()) return it->second.id ? it->second : white_;
  // Entered before generating, so that a failure leaves its id 0 behind as the record of it.
  GpuTexture& slot = textures_[name];
  GeneratedTexture image;
  if (!GenerateTexture(name, image)) {
    Log::Error("no generated texture named '" + name + "'; drawing it plain");
    return white_;
  }
  glGenTextures(1, &slot.id);
  glBindTexture(GL_TEXTURE_2D, slot.id);
  UploadMipmapped(image);
  // A texture with a size in metres repeats across a surface; one stretched once is clamped, so
  // filtering at an edge does not blend in the opposite edge.
  const GLint wrap = image.tileMetres > 0.0f ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Nearest mip level, filtered within it: half the cost of trilinear on software GL.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  slot.tileMetres = image.tileMetres;
  return slot;
}

// ============================================================================
// Render textures
// ============================================================================

void GpuResourceCache::ForgetReleasedTargets() {
  // The owner is a weak reference, so the cache does not keep a render texture alive. The GL names
  // go before the entry, since erasing it would not free them.
  std::erase_if(renderTargets_, [](auto& entry) {
    if (!entry.second.owner.expired()) return false;
    Delete(entry.second);
    return true;
  });
}

const GpuResourceCache::RenderTarget& GpuResourceCache::TargetFor(
    const std::shared_ptr<RenderTexture>& texture, glm::ivec2 size) {
  RenderTarget& target = renderTargets_[texture.get()];
  // The same texture at the same size reuses its target; a new entry has fbo 0 and falls through
  // to be made.
  if (target.size == size && target.fbo) return target;
  // Nothing to free for a new entry, whose names are 0. After a change of size the old names die
  // here, so a colour name taken from ColorOf earlier must be looked up again.
  Delete(target);
  target.owner = texture;
  target.size = size;
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &target.fbo);
  // Making a target leaves its framebuffer bound, while the early return above binds nothing: a
  // caller has to bind `fbo` itself either way.
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  // An incomplete target is logged but still kept and returned, so it is not remade at each call.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("render texture '" + texture->name + "' is incomplete");
  return target;
}

unsigned GpuResourceCache::ColorOf(const RenderTexture* texture) const {
  // Looked up with find, as operator[] would add an empty target for a texture never drawn into.
  auto it = renderTargets_.find(texture);
  return it == renderTargets_.end() ? 0 : it->second.color;
}

}  // namespace platform
