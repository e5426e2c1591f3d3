#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/frontend/GlShader.h"
#include "platform/frontend/RenderQuality.h"
#include "platform/frontend/RenderTargets.h"
#include "platform/frontend/ShadowBake.h"
#include "platform/frontend/ShadowRects.h"
#include "platform/render/RenderScene.h"

namespace platform {

class Camera;
class Engine;
struct RenderTexture;
class MeshRenderer;
struct Mesh;
struct MeshData;
class ParticleEffect;

// Draws the 3D world the engine's render scene lists (it never walks the
// objects): every mesh renderer as seen from the active camera with the
// highest depth, lit by one warm sun (with a shadow map when the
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
  // Leaves the finished 3D image in the window's framebuffer (drawable
  // pixels), or in `output` when given (a larger screenshot). Cameras with a
  // target texture draw into that texture first.
  void Render(const Engine& engine, glm::ivec2 drawable, const RenderQuality& quality, unsigned output = 0);
  // The GL texture a render texture was drawn into this frame; 0 when none.
  unsigned TextureOf(const RenderTexture* texture) const;

  int LastDrawCount() const { return lastDrawCount_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    unsigned indexType = 0x1403;  // GL_UNSIGNED_SHORT; content meshes use 32-bit indices
    unsigned instancedVao = 0;    // the same vertices, with instance attributes
    float radius = 0.8660254f;    // of a sphere round it about its origin, before scaling
  };
  struct GpuTexture {
    unsigned id = 0;
    float tileMetres = 0.0f;
  };
  struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    glm::mat4 model{1.0f};
    glm::mat3 normalMat{1.0f};  // of `model`, for the lighting
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    float viewDistance = 0.0f;
    float pixelRadius = 0.0f;  // in the view being drawn
  };
  // What this frame sees: the camera (none: only the clear colour) and its
  // matrices, and the size of the view (pixels) against the window's.
  struct View {
    const Camera* camera = nullptr;
    glm::ivec2 drawable{0}, size{0};
    struct {
      glm::ivec2 min{0}, size{0};
    } region;             // the pixels of the view target it draws into
    bool direct = false;  // drawn straight into the window
    unsigned target = 0;  // a render texture's framebuffer, 0 for the window's view
    glm::mat4 view{1.0f}, viewProj{1.0f};
    glm::vec3 position{0.0f}, forward{0, 0, 1};
    float farPlane = 0.0f;
    float fogStart = 0.0f;
    // Pixels a metre spans: at a metre's distance in perspective, anywhere when orthographic.
    float pixelsPerMetre = 1.0f;
    bool orthographic = false;
  };

  View SetUpView(const Camera* camera, glm::ivec2 drawable, const RenderQuality& quality) const;
  void CollectDrawItems(bool detailProps);
  // The renderer's shape, in the detail its radius on screen (pixels or shadow
  // texels) calls for, or its content mesh (uploaded the first time it is drawn).
  const GpuMesh& MeshOf(const MeshRenderer& renderer, float sizeOnScreen = 1e9f);
  void UploadUnitMesh(const MeshData& data, GpuMesh& mesh);
  static void MakeVertexArrays(GpuMesh& mesh);
  void RenderShadows(const View& view, bool soft);
  void SortVisibleItems(const View& view);
  void UseLitShader(const View& view);
  void DrawWorldPass(const View& view);
  const GpuTexture& TextureNamed(const std::string& name);
  glm::mat4 ShadowMatrix(const glm::vec3& focus, float radius) const;
  // The texels of the shadow map a caster can cover, with shadowMat_.
  TexelRect ShadowFootprint(const DrawItem& item) const;
  // Binds the shadow map and the depth program for DrawCasters.
  void BeginCasters();
  // Draws the listed casters (indices into casterItems_) with shadowMat_: all
  // the sun sees, or only those that reach into `within`.
  void DrawCasters(const std::vector<size_t>& which, const TexelRect* within);
  void DrawSky(const glm::mat4& viewProj, const glm::vec3& cameraPos);
  // One object a draw call, with the plain lit program (translucent things, back to front).
  void DrawItems(const std::vector<const DrawItem*>& items, bool transparent);
  // Opaque things as instances, grouped by mesh and look.
  void DrawOpaque(const std::vector<const DrawItem*>& items);
  // Points a shape's instanced vertex array at instances from `firstInstance` on.
  void PointInstanceAttributes(const GpuMesh& mesh, size_t firstInstance) const;
  void DrawParticles(const glm::mat4& view, const glm::mat4& viewProj);
  void RenderTextureCameras(const RenderQuality& quality);
  // The view scaled into the window through the edge filter.
  void PresentEdgeFiltered(const View& view);

  // The lit programs built for this frame's shadows (none, hard, soft): for
  // one object a draw, and for instances, by whether they have a texture and
  // a bevel. A software rasteriser runs a shader's every line for every pixel,
  // branch or not: a plain material skips the texture read and a round shape
  // the bevel only in a program without them.
  const GlShader& Lit() const { return litPrograms_[static_cast<size_t>(shadowMode_)]; }
  const GlShader& LitInstanced(bool textured, bool bevel) const {
    return litInstanced_[static_cast<size_t>(shadowMode_ * 4 + (textured ? 2 : 0) + (bevel ? 1 : 0))];
  }

  std::array<GlShader, 3> litPrograms_;
  std::array<GlShader, 12> litInstanced_;
  GlShader depth_, sky_, particles_, edgeFilter_;
  std::array<GpuMesh, 6> meshes_{}, coarseMeshes_{};  // by MeshShape; boxes and quads have no coarse one
  // Content meshes by identity; each held for the renderer's life (a handful of vehicle bodies).
  struct ContentMesh {
    std::shared_ptr<const Mesh> source;
    GpuMesh gpu;
  };
  std::map<const Mesh*, ContentMesh> contentMeshes_;
  std::map<std::string, GpuTexture> textures_;
  GpuTexture white_;
  unsigned skyVao_ = 0;
  unsigned particleVao_ = 0, particleVbo_ = 0;
  ViewTargets viewTargets_;
  ShadowMap shadowMap_;  // what stands still, kept between frames, with what moves mended in
  ShadowBake shadowBake_;
  std::vector<ShadowBake::Caster> shadowCasters_;
  std::vector<const DrawItem*> casterItems_;  // the items behind shadowCasters_
  std::vector<TexelRect> casterRects_;        // and their footprints in the map
  std::vector<size_t> stillCasters_, movingCasters_;
  std::vector<TexelRect> movedRects_;   // where moving casters were drawn last frame
  std::vector<TexelRect> repairRects_;  // what this frame mends
  bool redrawShadowsEveryFrame_ = false;
  glm::mat4 shadowMat_{0.0f};
  float shadowTexelsPerMetre_ = 0.0f;
  int shadowMode_ = 0;  // 0 none, 1 hard, 2 soft

  std::vector<DrawItem> items_;
  std::vector<const DrawItem*> opaque_, transparent_;
  std::vector<const Camera*> insets_, textureCameras_;
  // Render textures' GL objects, kept while the texture lives.
  struct GpuRenderTexture {
    std::weak_ptr<const RenderTexture> owner;
    glm::ivec2 size{0};
    unsigned fbo = 0, color = 0, depth = 0;
  };
  std::map<const RenderTexture*, GpuRenderTexture> renderTextures_;
  unsigned output_ = 0;           // this frame's destination framebuffer
  RenderScene* scene_ = nullptr;  // what this frame draws
  RenderScene nothingToDraw_;
  std::vector<float> particleVertices_;
  // Per-object values of one instance, as the instanced lit program reads them.
  struct Instance {
    glm::mat4 model;
    glm::mat3 normalMat;
    glm::vec3 size;
    glm::vec4 color;
  };
  struct InstanceGroup {
    int band = 0;  // of distance from the camera
    const GpuMesh* mesh = nullptr;
    unsigned texture = 0;
    float tile = 0.0f, emission = 0.0f;
    bool bevel = false, cull = true;
    std::vector<Instance> instances;
  };
  std::vector<InstanceGroup> instanceGroups_;  // kept with their capacity between frames
  size_t usedGroups_ = 0;
  std::vector<Instance> instanceUpload_;
  // One instance buffer per pass of a frame: refilling one a pending pass still
  // reads would make the driver finish that pass first.
  std::vector<unsigned> instanceBuffers_;
  size_t instancePass_ = 0;
  int lastDrawCount_ = 0;
};

}  // namespace platform
