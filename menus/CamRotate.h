#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// The showroom orbit of the menu: a pivot turns slowly by itself, or follows
// the player's drag across the view, and the camera (or its rig) eases after
// the pivot's rotation.
class CamRotate : public platform::Component {
 public:
  platform::Ref<platform::Object> camObj;  // follows the pivot's rotation
  platform::Ref<platform::Object> target;  // the pivot that turns
  float speed = 0.0f;                      // idle turn, degrees per second
  glm::vec2 prevPos{0.0f};                 // pointer at the last frame of a drag

  void Update() override;
};
