#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class DriveButton;
}

// Desktop testing aid: mirrors the keyboard onto the on-screen drive buttons'
// pressed flags (W/Up race, S/Down brake, A/Left left, D/Right right,
// either Shift nitro).
class DesktopDriveKeys : public platform::Component {
 public:
  platform::Ref<platform::DriveButton> raceButton;
  platform::Ref<platform::DriveButton> brakeButton;
  platform::Ref<platform::DriveButton> leftButton;
  platform::Ref<platform::DriveButton> rightButton;
  platform::Ref<platform::DriveButton> nitroButton;

  void Update() override;
};
