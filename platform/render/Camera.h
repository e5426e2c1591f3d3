#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTexture.h"

namespace platform {

// A viewpoint the renderer draws from. A camera that fills the window is a
// main view: the active one with the highest depth wins. A camera with a
// smaller viewport is an inset (a rear-view mirror, a mini-map) drawn over
// the main view in its rectangle, lowest depth first. A camera with a target
// texture draws into that texture only (UI raw images show it).
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;     // metres
  float farPlane = 800.0f;    // metres
  int depth = 0;
  // Where it draws, as fractions of the window: x, y from the bottom left, width, height.
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  bool mirrored = false;  // left and right swapped, as in a mirror
  // Parallel projection: `orthographicSize` metres from the centre to the
  // top edge (maps and plans); fieldOfView is not used then.
  bool orthographic = false;
  float orthographicSize = 5.0f;
  // Which renderer layers it draws (MeshRenderer::layer bits).
  uint32_t cullingMask = 1u;
  std::shared_ptr<RenderTexture> targetTexture;

  bool IsInset() const { return !targetTexture && (viewport.z < 1.0f || viewport.w < 1.0f); }

  void OnEnable() final { RenderScene::Of(GetEngine()).cameras.Add(*this); }
  void OnDisable() final { RenderScene::Of(GetEngine()).cameras.Remove(*this); }

 private:
  template <class>
  friend class RenderScene::List;
  size_t sceneSlot_ = RenderScene::List<Camera>::kNotListed;
};

}  // namespace platform
