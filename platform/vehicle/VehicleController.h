#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {

class Rigidbody;

// One wheel of a ray-cast vehicle, in the vehicle root's local space.
struct WheelDef {
  glm::vec3 position{0.0f};  // wheel centre at rest, metres
  float radius = 0.35f;      // metres
  float width = 0.25f;       // metres
  bool steer = false;        // turned by the steering input
  bool drive = false;        // driven by the engine
  Ref<Object> visual;        // the wheel's mesh node, turned and spun to match; may be empty
};

// Tuning of one vehicle (content/vehicles.json).
struct VehicleTuning {
  float maxForwardSpeed = 22.0f;   // metres per second
  float maxReverseSpeed = 6.0f;    // metres per second
  float engineForce = 6000.0f;     // newtons at the driven wheels, full throttle
  float brakeForce = 9000.0f;      // newtons, all wheels
  float maxSteerAngle = 32.0f;     // degrees at a standstill
  float suspensionRest = 0.35f;    // metres of travel at rest length
  float suspensionStiffness = 40.0f;
  float suspensionDamping = 4.0f;
  float grip = 1.0f;               // tyre friction coefficient
  glm::vec3 centerOfMass{0.0f, 0.35f, 0.0f};  // local, metres: low keeps it on its wheels
  // Audio model: engine revs from wheel speed through the gears.
  std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.15f, 0.9f};
  float reverseRatio = 3.0f;
  float finalDrive = 3.6f;
  float idleRpm = 900.0f;
  float maxRpm = 6500.0f;
};

// The vehicle physics controller: a ray-cast vehicle on the root's Rigidbody.
// Each fixed step it casts one ray per wheel (triggers skipped), pushes the
// body up with spring and damper forces, drives, brakes and grips. Inputs are
// written each step by the driving input and hold until written again.
class VehicleController : public Component {
 public:
  VehicleTuning tuning;
  std::vector<WheelDef> wheels;
  Ref<Object> backMirror;               // shown while reverse is selected
  std::vector<Ref<Object>> cameraViews;  // fixed views for the chase camera

  // steer -1 (left) .. 1 (right); throttle -1 .. 1, negative drives backwards;
  // brake 0 .. 1; handbrake 0 .. 1. Values outside are clamped.
  void SetInputs(float steer, float throttle, float brake, float handbrake);
  float SteerInput() const { return steer_; }
  float ThrottleInput() const { return throttle_; }
  float BrakeInput() const { return brake_; }
  float HandbrakeInput() const { return handbrake_; }

  // Metres per second along the vehicle's forward axis; negative backwards.
  float ForwardSpeed() const { return forwardSpeed_; }
  float MaxForwardSpeed() const { return tuning.maxForwardSpeed; }
  // Whether each wheel's ray found ground at the last step.
  int WheelsOnGround() const { return wheelsOnGround_; }

  // Upright where it stands (heading kept), a little above the ground, at rest.
  void ResetVehicle();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;  // turns and spins the wheel visuals

 private:
  Rigidbody* body_ = nullptr;
  float steer_ = 0.0f, throttle_ = 0.0f, brake_ = 0.0f, handbrake_ = 0.0f;
  float forwardSpeed_ = 0.0f;
  int wheelsOnGround_ = 0;
  std::vector<float> compression_;  // per wheel, metres, from the last step
  std::vector<float> spin_;         // per wheel, radians, for the visuals
};

}  // namespace platform
