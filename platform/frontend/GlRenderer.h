#pragma once

#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/frontend/DrawOrder.h"
#include "platform/frontend/GlShader.h"
#include "platform/frontend/GpuResourceCache.h"
#include "platform/frontend/InstanceBatcher.h"
#include "platform/frontend/LitPrograms.h"
#include "platform/frontend/RenderQuality.h"
#include "platform/frontend/RenderTargets.h"
#include "platform/frontend/ShadowPass.h"
#include "platform/frontend/WorldDrawItem.h"
#include "platform/render/RenderScene.h"

namespace platform {

class Camera;
class Engine;
struct RenderTexture;

// Draws the 3D world the engine's render scene lists (it never walks the
// objects): every mesh renderer as seen from the active camera with the
// highest depth, lit by one warm sun (with a shadow map when the
// preset has shadows), over a sky gradient that distance fog fades into;
// opaque things first, then transparent ones back to front, then particle
// bursts as glowing billboards. The view is drawn into an off-screen target
// at the preset's resolution scale and anti-aliasing, then scaled into the
// window, so the preset can change every frame without a new window. Its
// parts each own a seam: the shadow pass its kept map, the batcher the
// instance buffers, the resource cache what is kept on the GPU.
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
  void SortVisibleItems(const View& view);
  void UseLitShader(const View& view);
  void DrawWorldPass(const View& view);
  void DrawSky(const glm::mat4& viewProj, const glm::vec3& cameraPos);
  // One object a draw call, with the plain lit program (translucent things, back to front).
  void DrawItems(const std::vector<const WorldDrawItem*>& items, bool transparent);
  void DrawParticles(const glm::mat4& view, const glm::mat4& viewProj);
  void RenderTextureCameras(const RenderQuality& quality);
  // The view scaled into the window through the edge filter.
  void PresentEdgeFiltered(const View& view);

  // The lit programs of this frame's shadows: for one object a draw.
  const GlShader& Lit() const { return litPrograms_.Plain(shadows_.Mode()); }

  GpuResourceCache resources_;
  LitPrograms litPrograms_;
  ShadowPass shadows_;
  InstanceBatcher batcher_;
  GlShader sky_, particles_, edgeFilter_;
  unsigned skyVao_ = 0;
  unsigned particleVao_ = 0, particleVbo_ = 0;
  ViewTargets viewTargets_;

  std::vector<WorldDrawItem> items_;
  OpaqueOrder opaque_;
  std::vector<const WorldDrawItem*> transparent_;
  std::vector<const Camera*> insets_, textureCameras_;
  unsigned output_ = 0;           // this frame's destination framebuffer
  RenderScene* scene_ = nullptr;  // what this frame draws
  RenderScene nothingToDraw_;
  std::vector<float> particleVertices_;
  int lastDrawCount_ = 0;
};

}  // namespace platform
