#pragma once

#include <string>

#include "platform/device/WallClock.h"

namespace platform {

// Device and application services the game asks for by value.
struct Device {
  enum class Platform { Desktop, Phone };
  Platform runningPlatform = Platform::Desktop;  // tests and --touch-controls may say Phone
  bool neverSleep = false;   // the screen must not dim while this is set
  int qualityLevel = 2;      // graphics preset 1 low, 2 medium, 3 high
  int screenWidth = 1280;    // pixels
  int screenHeight = 720;
  WallClock wallClock;       // the date and time, for what depends on them
};

}  // namespace platform
