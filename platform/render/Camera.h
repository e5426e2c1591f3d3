#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform {

// A viewpoint the renderer draws from. A camera that fills the window is a
// main view: the active one with the highest depth wins. A camera with a
// smaller viewport is an inset (a rear-view mirror, a mini-map) drawn over
// the main view in its rectangle, lowest depth first.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;     // metres
  float farPlane = 800.0f;    // metres
  int depth = 0;
  // Where it draws, as fractions of the window: x, y from the bottom left, width, height.
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  bool mirrored = false;  // left and right swapped, as in a mirror

  bool IsInset() const { return viewport.z < 1.0f || viewport.w < 1.0f; }
};

}  // namespace platform
