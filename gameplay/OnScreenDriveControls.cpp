/*
 * Each frame decides which drive controls are visible, reads them, and passes throttle, brake,
 * steering and handbrake to the DriveInput. Visibility is settled before the DriveInput is
 * checked, so the controls show or hide even without one. Tilt takes precedence when both scheme
 * flags are set.
 */
#include "gameplay/OnScreenDriveControls.h"

#include <algorithm>
#include <cmath>

#include "gameplay/DriveInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/DriveButton.h"

namespace {
int Held(const platform::Ref<platform::DriveButton>& button) { return button && button->pressed ? 1 : 0; }
}  // namespace

void OnScreenDriveControls::Update() {
  using platform::SteeringScheme;
  const bool wheel = SteeringScheme::useSteeringWheel && !SteeringScheme::useTilt;
  const bool buttons = !SteeringScheme::useTilt && !SteeringScheme::useSteeringWheel;
  const platform::Device& device = GetEngine().device;
  const bool touch = device.TouchControls();
  // The latch makes this switch happen once, so a later change to the drive's setting is not
  // overwritten every frame.
  if (touch && !switchedToTouch_ && device.runningPlatform != platform::Device::Platform::Phone) {
    switchedToTouch_ = true;
    if (DriveInput* drive = input.Get()) drive->continuousForwardAndReverse = false;
  }
  // Calls SetActive only on a real change, as this runs every frame.
  auto show = [](platform::Object* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
  };
  auto objectOf = [](const auto& ref) -> platform::Object* { return ref ? &ref->GetObject() : nullptr; };
  show(objectOf(leftButton), touch && buttons);
  show(objectOf(rightButton), touch && buttons);
  show(objectOf(steeringWheel), touch && wheel);
  show(objectOf(raceButton), touch);
  show(objectOf(brakeButton), touch);
  show(objectOf(handbrakeButton), touch);
  show(gearLever.Get(), touch);

  // Holding both buttons cancels out to 0.
  float steer = static_cast<float>(Held(rightButton) - Held(leftButton));
  if (wheel && steeringWheel) {
    platform::Slider& w = *steeringWheel;
    if (!w.IsPressed()) {  // let go: it turns back to the middle
      const float step = wheelReturnSpeed * GetEngine().time.deltaTime;
      // Within one step of the middle it snaps to 0 instead of swinging past. At speed 4 and a
      // 0.02 s frame the step is 0.08: 0.5 becomes 0.42, and 0.05 becomes 0.
      w.SetValue(std::fabs(w.Value()) <= step ? 0.0f : w.Value() - std::copysign(step, w.Value()));
    }
    steer = w.Value();
  } else if (SteeringScheme::useTilt) {
    steer = std::clamp(platform::Input::Of(GetEngine()).GetAxis("Tilt"), -1.0f, 1.0f);
  }

  DriveInput* drive = input.Get();
  if (!drive) return;
  drive->RaceInput(Held(raceButton));
  drive->BrakeInput(Held(brakeButton));
  drive->SteerInput(steer);
  drive->HandBrakeInput(Held(handbrakeButton));
}
