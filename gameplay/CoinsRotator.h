#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// Spins every coin of a group (the direct children of its object, taken at
// start-up) about its own up axis at 100 degrees per second. A coin picked
// up (hidden) or destroyed simply drops out.
class CoinsRotator : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Object>> coins;
  float rotSpeed = 0.0f;  // degrees this frame; rewritten every frame

  static constexpr float kDegreesPerSecond = 100.0f;

  void Start() override;
  void Update() override;
};
