/*
 * Flattens the active canvases of the render scene into one draw-ordered list of rectangles in
 * window pixels. FitCanvas gives the scale and the root rectangle; LayOutUi takes the canvases by
 * rising sorting order, and AddSubtree walks each one, placing a child against its parent's
 * finished rectangle. Nothing is kept between calls except the caller's vector.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/render/RenderScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

bool IsFullScreenLayer(const RectTransform& rect) {
  return rect.size.x >= kReferenceCanvas.x && rect.size.y >= kReferenceCanvas.y;
}

// Depth-first so a parent always comes before everything it holds.
void AddSubtree(Object& object, int parent, const CanvasFrame& canvas, std::vector<UiElement>& out) {
  if (!object.ActiveInHierarchy()) return;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return;  // a plain object cuts the UI tree: nothing below it is laid out
  UiElement element;
  element.object = &object;
  element.rect = rect;
  element.parent = parent;
  if (parent < 0) {
    element.screen = canvas.rect;  // a root is a canvas: it fills the safe area
    element.fillsParent = true;
  } else {
    element.screen = PlaceElement(*rect, out[static_cast<size_t>(parent)].screen, canvas.scale);
    element.fillsParent = IsFullScreenLayer(*rect);
  }
  // Children refer to this entry by index because their own push_back may reallocate the list,
  // which would leave a reference dangling.
  const int self = static_cast<int>(out.size());
  out.push_back(element);
  for (Transform* child : object.GetTransform().Children()) AddSubtree(child->GetObject(), self, canvas, out);
}

}  // namespace

CanvasFrame FitCanvas(const ScreenRect& safeArea) {
  CanvasFrame frame;
  // A 1920x1200 area gives min(1.5, 1.67) = 1.5; the floor keeps the scale positive when the area
  // is empty.
  frame.scale =
      std::max(1e-3f, std::min(safeArea.size.x / kReferenceCanvas.x, safeArea.size.y / kReferenceCanvas.y));
  frame.rect = safeArea;
  return frame;
}

ScreenRect PlaceElement(const RectTransform& rect, const ScreenRect& parent, float scale) {
  // Anchor, pivot and the element's own size play no part for a layer; only the offset still
  // shifts it.
  if (IsFullScreenLayer(rect)) return {parent.min + rect.offset * scale, parent.size};
  ScreenRect placed;
  placed.size = rect.size * scale;
  const glm::vec2 anchorPoint = parent.min + rect.anchor * parent.size;
  // With scale 1, a parent 1280 wide at 0, anchor and pivot 1, offset -20 and size 100, x is 1280
  // - 20 - 100 = 1160.
  placed.min = anchorPoint + rect.offset * scale - rect.pivot * placed.size;
  return placed;
}

bool CoversTheView(const UiElement& element) {
  if (!element.fillsParent || element.parent < 0) return false;
  const Image* image = element.object->GetComponent<Image>();
  return image && image->sprite == "solid" && image->color.a >= 0.99f;
}

void LayOutUi(const Engine& engine, const CanvasFrame& canvas, std::vector<UiElement>& out) {
  out.clear();
  RenderScene* scene = RenderScene::Find(engine);
  if (!scene) return;
  const std::vector<RectTransform*>& canvases = scene->canvases.Items();
  // Most frames have no canvas above order 0 (an ad, a toast): one pass per order in use.
  int next = 0;
  bool more = true;
  // Orders 0, 0, 5 take three passes: the first only finds 0, the second lays out both and finds
  // 5, the third lays that out and ends.
  for (int order = std::numeric_limits<int>::min(); more; order = next) {
    more = false;
    next = std::numeric_limits<int>::max();
    for (const RectTransform* rect : canvases) {
      Object& object = rect->GetObject();
      if (object.IsDestroyPending() || rect->IsDestroyPending()) continue;
      const int own = rect->sortingOrder;
      // Testing own <= next, not <, still sets more for a canvas whose order is the largest int.
      if (own == order)
        AddSubtree(object, -1, canvas, out);
      else if (own > order && own <= next) {
        next = own;
        more = true;
      }
    }
  }
}

}  // namespace platform
