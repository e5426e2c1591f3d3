#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// The splash scene's timer: after `time` seconds of game time it loads the
// main menu, build index 1.
class SceneSwitch_Kest : public platform::Component {
 public:
  int32_t time = 0;  // whole seconds; set in the scene

  void Start() override;
  // Loads build index 1. Called only by its own delayed start.
  void Switch();

 private:
  platform::Sequence SwitchLater();
};
