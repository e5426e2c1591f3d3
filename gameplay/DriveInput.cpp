/*
 * Gathers raw controls, decides the driving direction and hands four values to the vehicle once
 * per physics step. Update only notes key presses, which FixedUpdate or GearBox then act on. The
 * on-screen controls write the public fields at their own pace, and FixedUpdate reads whatever
 * they hold at that step.
 */
#include "gameplay/DriveInput.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/vehicle/VehicleController.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void DriveInput::OnEnable() {
  // A vehicle assigned beforehand wins over one on the same object.
  if (!target) target = GetObject().GetComponent<platform::VehicleController>();
}

void DriveInput::GearBox() {
  if (!gearScrollbar) return;
  // Only the very end of the lever's travel means reverse; M below flips between 0 and 1, so it
  // lands there exactly.
  reverse = gearScrollbar->Value() == 1.0f;
  if (handleImage) handleImage->sprite = reverse ? reverseSprite : forwardSprite;
}

void DriveInput::Update() {
  if (!target) return;
  platform::Input& input = platform::Input::Of(GetEngine());
  // Latched because a key-down lasts one frame, which may contain no physics step; FixedUpdate
  // clears it after the reset.
  if (input.GetKeyDown(resetVehicleKey)) m_doReset = true;
  if (input.GetKeyDown("M") && gearScrollbar) {
    gearScrollbar->SetValue(1.0f - gearScrollbar->Value());
    GearBox();
  }
}

void DriveInput::FixedUpdate() {
  platform::VehicleController* vehicle = target.Get();
  if (!vehicle) return;

  // 1. The raw controls of this platform.
  StepInputs in;
  if (GetEngine().device.TouchControls()) {
    in.throttle = Clamp01(static_cast<float>(race));
    in.steer = std::clamp(steer, -1.0f, 1.0f);
    in.brake = Clamp01(static_cast<float>(brake));
    in.handbrake = Clamp01(static_cast<float>(handbrake));
  } else {
    const platform::Input& axes = platform::Input::Of(GetEngine());
    in.steer = std::clamp(axes.GetAxis(steerAxis), -1.0f, 1.0f);
    in.handbrake = Clamp01(axes.GetAxis(handbrakeAxis));
    if (throttleAndBrakeInput == ThrottleAndBrakeInput::SeparateAxes) {
      in.throttle = Clamp01(axes.GetAxis(throttleAxis));
      in.brake = Clamp01(axes.GetAxis(brakeAxis));
    } else {
      // One axis serves both pedals: -0.6 gives throttle 0 and brake 0.6.
      const float axis = axes.GetAxis(throttleAndBrakeAxis);
      in.throttle = Clamp01(axis);
      in.brake = Clamp01(-axis);
    }
  }

  // 2. Which way to drive.
  if (continuousForwardAndReverse) {
    const float v = vehicle->ForwardSpeed();
    if (v > kDeadZone) {
      // rolling forwards: throttle and brake as they are
    } else if (in.brake > kDeadZone) {
      in.throttle = -in.brake;  // holding brake at a standstill backs up
      in.brake = 0.0f;
    } else if (in.throttle > kDeadZone) {
      // At -2 m/s a throttle of 0.8 becomes brake 0.8; real throttle returns once the speed is
      // back within the dead zone.
      if (v < -kDeadZone) {
        in.brake = in.throttle;  // rolling back: throttle brakes first
        in.throttle = 0.0f;
      } else {
        in.brake = 0.0f;
      }
    } else {
      in.throttle = 0.0f;
      in.brake = 0.0f;
    }
  } else {
    ShowBackMirror(reverse);
    if (reverse) in.throttle = -in.throttle;
  }

  // 3. Into the vehicle; 4. a reset asked for since the last step.
  vehicle->SetInputs(in.steer, in.throttle, in.brake, in.handbrake);
  lastInputs = in;
  if (m_doReset) {
    vehicle->ResetVehicle();
    m_doReset = false;
  }
}

void DriveInput::ShowBackMirror(bool shown) {
  if (target && target->backMirror) target->backMirror->SetActive(shown);
}
