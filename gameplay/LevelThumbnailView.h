#pragma once

#include "platform/core/Component.h"

// Frames the level from above for its picture in the level grid: its bays
// and the last stretch of the way in, seen from the way the player comes,
// the chase camera stopped (the window leaves the UI out). A development
// aid, made by the app for --thumbnail runs; it changes nothing in the rules.
class LevelThumbnailView : public platform::Component {
 public:
  float fieldOfView = 50.0f;  // degrees, vertical
  float pitch = 52.0f;        // degrees below the horizon
  float margin = 14.0f;       // metres of ground kept round what matters

  void LateUpdate() override;
};
