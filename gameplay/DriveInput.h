#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Image;
class Scrollbar;
class VehicleController;
}  // namespace platform

// Turns the player's controls into the vehicle's four per-step inputs: the
// on-screen controls on phones (and on a desktop once it has been touched),
// the named input axes elsewhere. Shows the back
// mirror while reverse is selected and passes on reset requests. The
// gameplay controller points it at the vehicle at start-up.
class DriveInput : public platform::Component {
 public:
  enum class ThrottleAndBrakeInput : int32_t { SingleAxis = 0, SeparateAxes = 1 };

  platform::Ref<platform::VehicleController> target;
  bool continuousForwardAndReverse = true;  // false: reverse by the gear lever
  ThrottleAndBrakeInput throttleAndBrakeInput = ThrottleAndBrakeInput::SingleAxis;
  std::string steerAxis = "Horizontal";
  std::string throttleAndBrakeAxis = "Vertical";
  std::string throttleAxis = "Fire2";
  std::string brakeAxis = "Fire3";
  std::string handbrakeAxis = "Jump";
  std::string resetVehicleKey = "Return";
  bool m_doReset = false;
  int32_t race = 0;       // on-screen throttle, used clamped to 0..1
  int32_t brake = 0;      // on-screen brake, used clamped to 0..1
  float steer = 0.0f;     // on-screen steering, -1..1
  int32_t handbrake = 0;  // on-screen handbrake, used clamped to 0..1
  bool reverse = false;   // reverse selected on the gear lever
  platform::Ref<platform::Scrollbar> gearScrollbar;
  platform::Ref<platform::Image> handleImage;
  std::string reverseSprite = "lever_reverse";
  std::string forwardSprite = "lever_forward";

  static constexpr float kDeadZone = 0.1f;

  // --- bound to the on-screen controls ---
  void RaceInput(int32_t value) { race = value; }
  void BrakeInput(int32_t value) { brake = value; }
  void SteerInput(float value) { steer = value; }
  void HandBrakeInput(int32_t value) { handbrake = value; }
  void GearBox();

  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

  // The four inputs as this step would write them (tests read these).
  struct StepInputs {
    float steer = 0.0f, throttle = 0.0f, brake = 0.0f, handbrake = 0.0f;
  };
  StepInputs lastInputs;

 private:
  void ShowBackMirror(bool shown);
};
