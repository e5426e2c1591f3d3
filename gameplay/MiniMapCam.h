#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// The mini-map's camera: every frame it hovers 20 m above the player's
// vehicle, its rotation left as the scene set it (looking straight down, north
// up). The scene cannot name a vehicle the run creates later, so an empty
// `player` is filled with the object tagged "Player" once there is one.
class MiniMapCam : public platform::Component {
 public:
  platform::Ref<platform::Object> player;
  glm::vec3 pos{0.0f};  // last position given to the camera

  static constexpr float kHeight = 20.0f;  // metres above the player

  void LateUpdate() override;
};
