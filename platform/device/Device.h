#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/WallClock.h"

namespace platform {

// Device and application services the game asks for by value.
struct Device {
  enum class Platform { Desktop, Phone };
  Platform runningPlatform = Platform::Desktop;  // tests and --touch-controls may say Phone
  // A finger has touched the screen: a desktop with a touch screen is played
  // with the on-screen controls from then on, as a phone is.
  bool touchSeen = false;
  bool TouchControls() const { return runningPlatform == Platform::Phone || touchSeen; }
  bool neverSleep = false;  // the screen must not dim while this is set
  int qualityLevel = 2;     // graphics preset 1 low, 2 medium, 3 high
  // A preset chosen from outside the game (the command line) that the game's
  // own settings must not override for the rest of the run.
  bool qualityPinned = false;
  // The window lowers the 3D view's resolution below the preset's while
  // frames run over budget, and raises it again when there is headroom.
  bool autoRenderScale = true;
  // Set from outside the game (the command line): the game's own settings
  // leave the automatic render scale as it is for the rest of the run.
  bool autoRenderScalePinned = false;
  // Nobody sees the frames (a headless run): work that changes only what would
  // be drawn or heard is skipped (the driver's pose, the follow camera and
  // its clearance from walls, the mini-map camera, the wheels turned on their
  // hubs, the engine's revs and gears for its sound). The rules, the events
  // and the physics are the same either way.
  bool visualsSkipped = false;
  int screenWidth = 1280;  // pixels
  int screenHeight = 720;
  // The player's data folder (progress store, log, development screenshots);
  // empty in tests that keep nothing.
  std::filesystem::path dataDirectory;

  // A screenshot asked for: saved as a PNG once the frame has been drawn, at
  // `superSize` times the screen's resolution. Without a window nothing is
  // drawn, so requests wait here unanswered (tests read them).
  struct ScreenshotRequest {
    std::filesystem::path file;
    int superSize = 1;
  };
  std::vector<ScreenshotRequest> screenshotRequests;
  void CaptureScreenshot(std::filesystem::path file, int superSize) {
    screenshotRequests.push_back({std::move(file), superSize < 1 ? 1 : superSize});
  }
  WallClock wallClock;                // the date and time, for what depends on them
  std::string applicationIdentifier;  // the app's package name, from the deployment settings
  // Shows an address outside the game (browser, app store). The front end
  // hands it to the desktop; without one nothing opens.
  std::function<void(const std::string& address)> urlOpener;

  // Graphics preset 1 to 3 (the front end applies it from the next frame);
  // other indices have no preset and change nothing. False when not applied.
  bool SetQualityLevel(int level) {
    if (level < 1 || level > 3 || qualityPinned) return false;
    qualityLevel = level;
    return true;
  }
  // False when the command line decided for this run.
  bool SetAutoRenderScale(bool on) {
    if (autoRenderScalePinned) return false;
    autoRenderScale = on;
    return true;
  }
  void OpenURL(const std::string& address) const {
    if (urlOpener) urlOpener(address);
  }
  int safeAreaWidth = 0;  // pixels clear of notches and rounded corners; 0 when the platform reports none
};

}  // namespace platform
