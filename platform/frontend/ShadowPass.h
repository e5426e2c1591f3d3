#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/frontend/GlShader.h"
#include "platform/frontend/LitPrograms.h"
#include "platform/frontend/RenderTargets.h"
#include "platform/frontend/ShadowBake.h"
#include "platform/frontend/ShadowRects.h"
#include "platform/frontend/WorldDrawItem.h"

namespace platform {

class GpuResourceCache;
struct RenderQuality;

// The sun's shadow map, drawn ahead of the lit passes around the point the
// camera looks at. The map keeps what stands still between frames and each
// frame mends only where something moved (ShadowBake decides which is which);
// set VELMORA_SHADOWS_REDRAWN=1 to draw it whole every frame instead, for a
// comparison. Needs the window's GL context current from Init to destruction.
class ShadowPass {
 public:
  // `toSun`: unit vector from the ground toward the sun.
  explicit ShadowPass(const glm::vec3& toSun);

  bool Init(std::string& error);
  // Sizes the map for the preset (none without shadows); a new size forgets what was kept.
  void Ensure(const RenderQuality& quality);
  // No shadows this frame (no camera): the lit programs look nothing up.
  void Off();
  // Draws this frame's casters among `items` into the map for a view from
  // `eye` along `forward` (metres, world); returns the draw calls made. The
  // items must outlive the frame. Without a map it is Off().
  int Render(const glm::vec3& eye, const glm::vec3& forward, const std::vector<WorldDrawItem>& items,
             bool soft, GpuResourceCache& resources);

  ShadowMode Mode() const { return mode_; }
  // World to the map's clip space; all zero when Off.
  const glm::mat4& Matrix() const { return matrix_; }
  unsigned MapTexture() const { return map_.Texture(); }
  int MapSize() const { return map_.Size(); }

 private:
  glm::mat4 MatrixAround(const glm::vec3& focus, float radius) const;
  // The texels of the map a caster can cover, with matrix_.
  TexelRect Footprint(const WorldDrawItem& item) const;
  // Binds the map and the depth program for DrawCasters.
  void BeginCasters();
  // Draws the listed casters (indices into casterItems_) with matrix_: all
  // the sun sees, or only those that reach into `within`.
  int DrawCasters(const std::vector<size_t>& which, const TexelRect* within, GpuResourceCache& resources);

  glm::vec3 toSun_;
  GlShader depth_;
  ShadowMap map_;  // what stands still, kept between frames, with what moves mended in
  ShadowBake bake_;
  std::vector<ShadowBake::Caster> casters_;
  std::vector<const WorldDrawItem*> casterItems_;  // the items behind casters_
  std::vector<TexelRect> casterRects_;             // and their footprints in the map
  std::vector<size_t> stillCasters_, movingCasters_;
  std::vector<TexelRect> movedRects_;   // where moving casters were drawn last frame
  std::vector<TexelRect> repairRects_;  // what this frame mends
  bool redrawEveryFrame_ = false;
  glm::mat4 matrix_{0.0f};
  float texelsPerMetre_ = 0.0f;
  ShadowMode mode_ = ShadowMode::None;
};

}  // namespace platform
