#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class DriveButton;
}
class DriveInput;

// The bindings of the HUD's drive buttons: a button writes 1 into its
// DriveInput value while held and 0 once let go (steering: right minus left).
// DriveInput uses these on phones; on desktops it reads the input axes.
class OnScreenDriveControls : public platform::Component {
 public:
  platform::Ref<DriveInput> input;
  platform::Ref<platform::DriveButton> raceButton;
  platform::Ref<platform::DriveButton> brakeButton;
  platform::Ref<platform::DriveButton> leftButton;
  platform::Ref<platform::DriveButton> rightButton;
  platform::Ref<platform::DriveButton> handbrakeButton;

  void Update() override;
};
