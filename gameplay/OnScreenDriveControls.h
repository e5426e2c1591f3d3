#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class DriveButton;
class Object;
class Slider;
}  // namespace platform
class DriveInput;

// The bindings of the HUD's drive buttons: a button writes 1 into its
// DriveInput value while held and 0 once let go. Steering follows the
// scheme the settings chose: left/right buttons (right minus left), the
// on-screen wheel (a slider -1..1 that springs back when let go), or tilt
// (the "Tilt" input axis; both steering controls hidden). DriveInput uses
// these on phones; on desktops it reads the input axes, and the controls stay
// hidden (drawn, they would be decoys) until the first touch, when they show
// and the drive switches to them, reversing by the gear lever as on a phone.
class OnScreenDriveControls : public platform::Component {
 public:
  platform::Ref<DriveInput> input;
  platform::Ref<platform::DriveButton> raceButton;
  platform::Ref<platform::DriveButton> brakeButton;
  platform::Ref<platform::DriveButton> leftButton;
  platform::Ref<platform::DriveButton> rightButton;
  platform::Ref<platform::DriveButton> handbrakeButton;
  platform::Ref<platform::Slider> steeringWheel;
  platform::Ref<platform::Object> gearLever;
  float wheelReturnSpeed = 4.0f;  // full turns back to the middle per second

  void Update() override;

 private:
  bool switchedToTouch_ = false;
};
