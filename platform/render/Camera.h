#pragma once

#include "platform/core/Component.h"

namespace platform {

// A viewpoint the renderer draws from; the active camera with the highest depth wins.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;     // metres
  float farPlane = 800.0f;    // metres
  int depth = 0;
};

}  // namespace platform
