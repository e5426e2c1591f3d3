#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace platform {

class Engine;
class Object;
class RectTransform;

// The reference canvas every RectTransform is written against.
inline constexpr glm::vec2 kReferenceCanvas{1280.0f, 720.0f};

// A rectangle in window pixels, y up from the bottom-left corner (the way
// anchors count), so layout needs no flips until it meets SDL or GL.
struct ScreenRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Centre() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

// How the reference canvas sits on a screen: one uniform scale (aspect kept)
// chosen so 1280x720 fits the safe area, and the canvas rectangle itself, which
// fills the safe area (wider or taller than 16:9 when the screen is).
struct CanvasFrame {
  float scale = 1.0f;  // window pixels per reference pixel
  ScreenRect rect;     // window pixels
};
CanvasFrame FitCanvas(const ScreenRect& safeArea);

// Where an element lands inside its parent's rectangle. An element as large as
// the whole reference canvas is a full-screen layer (backdrops, HUD roots): it
// stretches with its parent so dimming and corner anchors reach the real edges.
ScreenRect PlaceElement(const RectTransform& rect, const ScreenRect& parent, float scale);

// One laid-out UI element of the current frame. Pointers stay valid until the
// engine runs its next frame (destruction and scene switches happen inside it).
struct UiElement {
  Object* object = nullptr;
  const RectTransform* rect = nullptr;
  ScreenRect screen;  // before animation
  int parent = -1;    // index in the same list; -1 for a canvas root
  bool fillsParent = false;
};

// A full-screen layer with an opaque solid picture: nothing under it shows.
bool CoversTheView(const UiElement& element);

// Every active object with a RectTransform, parents before children: the
// canvases of the render scene by sorting order, equal orders in the order
// their objects were created, children in their transform order. That is the
// draw order, so later elements are on top. Reuses `out`'s storage.
void LayOutUi(const Engine& engine, const CanvasFrame& canvas, std::vector<UiElement>& out);

}  // namespace platform
