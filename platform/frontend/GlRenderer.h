#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/frontend/GlShader.h"
#include "platform/frontend/RenderQuality.h"

namespace platform {

class Engine;
class MeshRenderer;
class ParticleEffect;

// Draws the 3D world: every active MeshRenderer as seen from the active camera
// with the highest depth, lit by one warm sun (with a shadow map when the
// preset has shadows), over a sky gradient that distance fog fades into;
// opaque things first, then transparent ones back to front, then particle
// bursts as glowing billboards. The view is drawn into an off-screen target
// at the preset's resolution scale and anti-aliasing, then scaled into the
// window, so the preset can change every frame without a new window.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Builds shaders and meshes; needs the window's GL context current.
  bool Init(std::string& error);
  // Leaves the finished 3D image in the window's framebuffer (drawable pixels).
  void Render(const Engine& engine, glm::ivec2 drawable, const RenderQuality& quality);

  int LastDrawCount() const { return lastDrawCount_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct GpuTexture {
    unsigned id = 0;
    float tileMetres = 0.0f;
  };
  struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    glm::mat4 model{1.0f};
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    float viewDistance = 0.0f;
  };
  struct Targets {
    glm::ivec2 size{0};
    int samples = -1;
    unsigned msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    unsigned resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
  };

  void CollectDrawItems(const Engine& engine);
  const GpuTexture& TextureNamed(const std::string& name);
  void EnsureTargets(glm::ivec2 size, int samples);
  void EnsureShadowMap(int size);
  glm::mat4 ShadowMatrix(const glm::vec3& focus, float radius) const;
  void DrawShadowPass(const glm::mat4& lightViewProj);
  void DrawSky(const glm::mat4& viewProj, const glm::vec3& cameraPos);
  void DrawItems(const std::vector<const DrawItem*>& items, bool transparent);
  void DrawParticles(const Engine& engine, const glm::mat4& view, const glm::mat4& viewProj);
  void FreeTargets();

  GlShader lit_, depth_, sky_, particles_;
  std::array<GpuMesh, 6> meshes_{};
  std::map<std::string, GpuTexture> textures_;
  GpuTexture white_;
  unsigned skyVao_ = 0;
  unsigned particleVao_ = 0, particleVbo_ = 0;
  Targets targets_;
  unsigned shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;

  std::vector<DrawItem> items_;
  std::vector<const DrawItem*> opaque_, transparent_, casters_;
  std::vector<float> particleVertices_;
  int lastDrawCount_ = 0;
};

}  // namespace platform
