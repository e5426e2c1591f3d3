#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace platform {

struct Material;
class MeshRenderer;
struct Mesh;
struct MeshData;
struct RenderTexture;

// A mesh on the GPU: its vertices drawn an object a call (`vao`) or as
// instances (`instancedVao`, whose instance attributes the batcher points).
struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  unsigned indexType = 0x1403;  // GL_UNSIGNED_SHORT; content meshes use 32-bit indices
  unsigned instancedVao = 0;
  float radius = 0.8660254f;  // of a sphere round it about its origin, before scaling (unit metres)
};

struct GpuTexture {
  unsigned id = 0;
  float tileMetres = 0.0f;  // metres one repeat covers; 0 when stretched once
};

// What the world's drawing keeps on the GPU between frames: the procedural
// shapes (the round ones in a fine and a coarse version), meshes from content
// (vehicle bodies) and generated textures, both made the first time they are
// drawn and held for the cache's life, and the targets of render textures,
// held while their texture lives. Needs the window's GL context current from
// Init to destruction.
class GpuResourceCache {
 public:
  GpuResourceCache() = default;
  ~GpuResourceCache();
  GpuResourceCache(const GpuResourceCache&) = delete;
  GpuResourceCache& operator=(const GpuResourceCache&) = delete;

  // Uploads every shape once, at unit size (a renderer's size is its scale), and a white texture.
  void Init();

  // The renderer's shape or content mesh, in the detail its radius on
  // screen (pixels or shadow texels) calls for.
  static constexpr float kFullDetail = 1e9f;
  const GpuMesh& MeshOf(const MeshRenderer& renderer, float sizeOnScreen = kFullDetail);
  // The material's main texture, or White() when it has none or it is unknown.
  const GpuTexture& TextureOf(const Material& material);
  const GpuTexture& TextureNamed(const std::string& name);
  const GpuTexture& White() const { return white_; }

  // The colour texture and framebuffer a render texture is drawn into.
  struct RenderTarget {
    std::weak_ptr<const RenderTexture> owner;
    glm::ivec2 size{0};
    unsigned fbo = 0, color = 0, depth = 0;
  };
  // The target of `texture` at `size` texels, made or remade as needed.
  const RenderTarget& TargetFor(const std::shared_ptr<RenderTexture>& texture, glm::ivec2 size);
  // Lets go of the targets of render textures that no longer exist.
  void ForgetReleasedTargets();
  // The GL texture a render texture was drawn into; 0 when none.
  unsigned ColorOf(const RenderTexture* texture) const;

 private:
  const GpuMesh& ContentMeshOf(const std::shared_ptr<const Mesh>& source);
  static void UploadUnitMesh(const MeshData& data, GpuMesh& mesh);
  static void MakeVertexArrays(GpuMesh& mesh);
  static void Delete(const GpuMesh& mesh);
  static void Delete(const RenderTarget& target);

  std::array<GpuMesh, 6> meshes_{}, coarseMeshes_{};  // by MeshShape; boxes and quads have no coarse one
  // Content meshes by identity, coarse versions among them; each held for
  // the cache's life (a handful of vehicle bodies).
  struct ContentMesh {
    std::shared_ptr<const Mesh> source;
    GpuMesh gpu;
  };
  std::map<const Mesh*, ContentMesh> contentMeshes_;
  std::map<std::string, GpuTexture> textures_;
  GpuTexture white_;
  std::map<const RenderTexture*, RenderTarget> renderTargets_;
};

}  // namespace platform
