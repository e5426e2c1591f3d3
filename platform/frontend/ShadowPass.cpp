#include "platform/frontend/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include "platform/frontend/GlApi.h"

#include "platform/frontend/DrawOrder.h"
#include "platform/frontend/GpuResourceCache.h"
#include "platform/frontend/RenderQuality.h"
#include "platform/frontend/WorldShaders.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

namespace {

constexpr float kShadowRadius = 36.0f;  // metres around the point the camera looks at
// The kept shadows of still casters reach this much farther (and their map
// has as many more texels, to stay as sharp), so that they serve while the
// shadows' centre wanders the difference.
constexpr float kShadowReach = 1.125f;
constexpr float kShadowWander = kShadowRadius * (kShadowReach - 1.0f);
// Texels a metre from which content meshes cast their fine version (3 cm texels).
constexpr float kFineCastersFrom = 33.0f;

}  // namespace

ShadowPass::ShadowPass(const glm::vec3& toSun) : toSun_(toSun), bake_(kShadowWander) {
  // For comparing the mended shadow map against one drawn whole every frame.
  const char* whole = std::getenv("VELMORA_SHADOWS_REDRAWN");
  redrawEveryFrame_ = whole && std::string(whole) == "1";
}

bool ShadowPass::Init(std::string& error) {
  namespace ws = world_shaders;
  return depth_.Build("shadow depth", ws::kDepthVertex, ws::kDepthFragment, error);
}

void ShadowPass::Ensure(const RenderQuality& quality) {
  // Rounded to whole tiles of 16 texels.
  const int texels =
      static_cast<int>(std::ceil(static_cast<float>(quality.shadowMapSize) * kShadowReach / 16.0f)) * 16;
  if (map_.Size() != (quality.shadows ? texels : 0)) bake_.Forget();
  map_.Ensure(quality.shadows ? texels : 0);
}

void ShadowPass::Off() {
  matrix_ = glm::mat4(0.0f);
  mode_ = ShadowMode::None;
}

glm::mat4 ShadowPass::MatrixAround(const glm::vec3& focus, float radius) const {
  const glm::mat4 view = glm::lookAt(focus + toSun_ * 150.0f, focus, glm::vec3(0, 1, 0));
  // Snapping the centre to whole texels keeps shadow edges from crawling as the camera moves.
  glm::vec4 centre = view * glm::vec4(focus, 1.0f);
  const float texel = 2.0f * radius / static_cast<float>(std::max(map_.Size(), 1));
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  const glm::mat4 projection =
      glm::ortho(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius, 1.0f, 320.0f);
  return projection * view;
}

TexelRect ShadowPass::Footprint(const WorldDrawItem& item) const {
  const int size = map_.Size();
  const glm::vec4 ndc = matrix_ * glm::vec4(item.centre, 1.0f);
  const glm::vec2 centre = (glm::vec2(ndc) * 0.5f + 0.5f) * static_cast<float>(size);
  // Two texels more for the rasteriser's rounding and the offset slope.
  const float radius = item.radius * texelsPerMetre_ + 2.0f;
  return {glm::ivec2(glm::floor(centre - radius)), glm::ivec2(glm::ceil(centre + radius))};
}

void ShadowPass::BeginCasters() {
  glBindFramebuffer(GL_FRAMEBUFFER, map_.Framebuffer());
  glViewport(0, 0, map_.Size(), map_.Size());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth_.Use();
  glUniformMatrix4fv(depth_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(matrix_));
}

int ShadowPass::DrawCasters(const std::vector<size_t>& which, const TexelRect* within,
                            GpuResourceCache& resources) {
  const GLint model = depth_.Uniform("uModel");
  const auto planes = FrustumPlanes(matrix_);
  int draws = 0;
  for (size_t index : which) {
    const WorldDrawItem& item = *casterItems_[index];
    if (within ? !within->Overlaps(casterRects_[index]) : !SphereVisible(planes, item.centre, item.radius))
      continue;
    // A shape's detail follows its size in the map. A car's coarse body
    // keeps within a few centimetres of its fine one: while the map's texels
    // are about as coarse, it casts the same shadow (on the car itself too).
    const MeshRenderer& r = *item.renderer;
    const float detail = !r.mesh                              ? item.radius * texelsPerMetre_
                         : texelsPerMetre_ < kFineCastersFrom ? 0.0f
                                                              : GpuResourceCache::kFullDetail;
    const GpuMesh& mesh = resources.MeshOf(r, detail);
    // A closed shape's depth toward the sun is its near side: the far side,
    // as many texels again, need not be drawn. Quads are open; a car body's
    // pieces are closed or thin bars seen from the sun by their near faces.
    // A mirrored placement turns the winding around.
    if (r.mesh || r.shape != MeshShape::Quad) {
      glEnable(GL_CULL_FACE);
      glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CW : GL_CCW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(item.model));
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
    ++draws;
  }
  return draws;
}

int ShadowPass::Render(const glm::vec3& eye, const glm::vec3& forward,
                       const std::vector<WorldDrawItem>& items, bool soft, GpuResourceCache& resources) {
  Off();
  if (!map_.Exists()) return 0;
  glm::vec3 focus = eye + forward * (kShadowRadius * 0.6f);
  focus.y = 0.0f;
  // What could throw a shadow into the map wherever its centre goes before it is redrawn.
  casters_.clear();
  casterItems_.clear();
  const float reach = 2.0f * kShadowRadius * kShadowReach;
  // The ground (the lowest of the floors, DrawOrder.h) throws its shadow on
  // nothing, everything stands on it, and drawing it filled the whole map
  // again at every redraw and every mended rectangle.
  const std::optional<float> ground = GroundLevel(items);
  for (const WorldDrawItem& item : items) {
    if (!item.renderer->castShadows || item.renderer->material->transparent) continue;
    if (ground && IsFloor(item) && TopOf(item) < *ground + kSameLevel) continue;
    if (glm::distance(glm::vec2(item.centre.x, item.centre.z), glm::vec2(focus.x, focus.z)) >
        reach + item.radius)
      continue;
    casters_.push_back({item.renderer, item.model, static_cast<int>(item.renderer->shape)});
    casterItems_.push_back(&item);
  }
  const bool redraw = bake_.Plan(casters_, focus, map_.Size(), stillCasters_, movingCasters_);
  matrix_ = MatrixAround(bake_.Centre(), kShadowRadius * kShadowReach);
  mode_ = soft ? ShadowMode::Soft : ShadowMode::Hard;
  // The sun's projection is orthographic: its first row's length is 1 / half the map's width.
  texelsPerMetre_ = glm::length(glm::vec3(matrix_[0][0], matrix_[1][0], matrix_[2][0])) * 0.5f *
                    static_cast<float>(map_.Size());
  casterRects_.clear();
  for (const WorldDrawItem* item : casterItems_) casterRects_.push_back(Footprint(*item));

  // The map keeps what stands still between frames. Where something moved it
  // is mended: the rectangles where moving casters were drawn last frame and
  // where they are now are cleared, the still casters there drawn again, and
  // the moving ones over them. Copying a whole kept map each frame instead
  // cost more than all the shadow lookups of the view.
  const int size = map_.Size();
  repairRects_ = movedRects_;
  movedRects_.clear();
  for (size_t index : movingCasters_) movedRects_.push_back(casterRects_[index]);
  repairRects_.insert(repairRects_.end(), movedRects_.begin(), movedRects_.end());
  MergeTexelRects(repairRects_, 8, size);
  long repairArea = 0;
  for (const TexelRect& r : repairRects_) repairArea += r.Area();
  if (!redraw) {
    // Between redraws every caster that is not moving is in the kept map.
    stillCasters_.clear();
    for (size_t i = 0, m = 0; i < casterItems_.size(); ++i) {
      if (m < movingCasters_.size() && movingCasters_[m] == i)
        ++m;
      else
        stillCasters_.push_back(i);
    }
  }
  BeginCasters();
  int draws = 0;
  if (redraw || redrawEveryFrame_ || repairArea * 2 > static_cast<long>(size) * size) {
    glClear(GL_DEPTH_BUFFER_BIT);
    draws += DrawCasters(stillCasters_, nullptr, resources);
    draws += DrawCasters(movingCasters_, nullptr, resources);
  } else {
    glEnable(GL_SCISSOR_TEST);
    for (const TexelRect& r : repairRects_) {
      glScissor(r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y);
      glClear(GL_DEPTH_BUFFER_BIT);
      draws += DrawCasters(stillCasters_, &r, resources);
      draws += DrawCasters(movingCasters_, &r, resources);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  return draws;
}

}  // namespace platform
