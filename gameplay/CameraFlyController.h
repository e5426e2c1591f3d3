#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// A development aid: flies its camera through the level. D/A (or the arrow
// keys) move right and left, E/Space up and Q/C down, W/S forward and back,
// along the camera's own axes; Left Shift doubles the speed. Dragging with
// the secondary mouse button looks around (a screen width of drag turns a
// full circle). It runs on real time, so it flies in a paused game too.
class CameraFlyController : public platform::Component {
 public:
  float speed = 4.0f;                // metres per second
  glm::vec2 mpStart{0.0f};           // pointer where the look drag began
  glm::vec3 originalRotation{0.0f};  // local Euler angles (degrees) then
  double t = 0.0;                    // real time of the previous frame
  // Where to start from: at its first frame it takes this object's pose (the
  // game's camera), so flying begins where the player was looking.
  platform::Ref<platform::Object> startFrom;

  void Start() override;
  void Update() override;
};
