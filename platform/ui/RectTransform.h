#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderScene.h"

namespace platform {

// Where a UI element sits on the canvas, in pixels of the 1280x720 reference
// canvas: a point of the parent's rectangle (anchor, 0..1 from the bottom left),
// an offset from it, a size, and which point of the element sits there (pivot).
// The front end scales the canvas to the screen and keeps it in the safe area.
class RectTransform : public Component {
 public:
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 offset{0.0f};  // reference pixels
  glm::vec2 size{100.0f};  // reference pixels
  // Canvas roots only: a higher order draws later (on top) and takes pointers
  // first; equal orders keep the order their objects were created in.
  int sortingOrder = 0;

  // A root element is a canvas: it is listed in the render scene for the UI
  // to lay out while it is active and enabled and has no parent.
  void OnEnable() final { JoinCanvasesIfRoot(); }
  void OnDisable() final { RenderScene::Of(GetEngine()).canvases.Remove(*this); }
  void OnTransformParentChanged() final {
    RenderScene::Of(GetEngine()).canvases.Remove(*this);
    JoinCanvasesIfRoot();
  }

 private:
  template <class>
  friend class RenderScene::List;
  void JoinCanvasesIfRoot() {
    if (!GetTransform().Parent()) RenderScene::Of(GetEngine()).canvases.Add(*this);
  }
  size_t sceneSlot_ = RenderScene::List<RectTransform>::kNotListed;
};

}  // namespace platform
