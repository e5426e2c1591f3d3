#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// The two prize vehicles beside the daily-prize panel, turning slowly (25
// degrees a second about their own up axis) while the panel is open.
class DailyRewardStuff : public platform::Component {
 public:
  platform::Ref<platform::Object> vehicle1;
  platform::Ref<platform::Object> vehicle2;
  float speed = 0.0f;  // degrees turned this frame

  static constexpr float kDegreesPerSecond = 25.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};
