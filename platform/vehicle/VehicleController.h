#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"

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

// Tuning of one vehicle (content/vehicles.json). Spring, damper and anti-roll
// figures are per kilogram of the mass each wheel carries, so one set of
// numbers suits a light car and a heavy forklift alike.
struct VehicleTuning {
  float maxForwardSpeed = 22.0f;      // metres per second
  float maxReverseSpeed = 6.0f;       // metres per second
  float engineForce = 6000.0f;        // newtons at the driven wheels, full throttle
  float brakeForce = 9000.0f;         // newtons, all wheels
  float maxSteerAngle = 32.0f;        // degrees at a standstill
  float steerFalloffSpeed = 12.0f;    // m/s at which the steering angle has fallen to 70 %
  float steerRate = 160.0f;           // degrees per second the wheels turn at most
  float suspensionRest = 0.35f;       // metres from the spring's top mount to the wheel centre at rest
  float suspensionStiffness = 45.0f;  // newtons per metre per kilogram carried (1/s²)
  float suspensionDamping = 6.0f;     // newton-seconds per metre per kilogram carried (1/s)
  float antiRoll = 30.0f;             // per kilogram carried: left/right compression difference resisted
  float rollInfluence = 0.25f;        // 0..1: how much of the tyres' sideways push rolls the body
  float grip = 1.0f;                  // tyre friction coefficient
  float peakSlipAngle = 6.0f;         // degrees of slip at which the tyre gives its full grip
  float handbrakeGrip = 0.5f;         // share of the grip left to locked rear wheels
  float rollingResistance = 0.015f;   // share of the load that slows a rolling wheel
  // Off the throttle in gear the engine drags the driven wheels with this
  // share of its full drive force: what brings a coasting car to rest in a few
  // seconds, and a heavy vehicle with a weaker engine for its mass a little later.
  float engineBraking = 0.5f;
  float dragArea = 0.8f;                      // drag coefficient times frontal area, square metres
  float standstillSpeed = 0.3f;               // m/s under which an idle vehicle is held still
  glm::vec3 centerOfMass{0.0f, 0.35f, 0.0f};  // local, metres: low keeps it on its wheels
  // Audio model: engine revs from wheel speed through the gears.
  std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.15f, 0.9f};
  float reverseRatio = 3.0f;
  float finalDrive = 9.0f;  // chosen so top gear nears the red line at top speed, which sounds driven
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
  Ref<Object> backMirror;                // shown while reverse is selected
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
  bool WheelOnGround(size_t wheel) const { return wheel < state_.size() && state_[wheel].grounded; }
  // Degrees the steered wheels are turned now; positive to the right. Wheels
  // behind the centre of mass turn by as much the other way.
  float SteerAngle() const { return steerAngle_; }
  // Degrees a full steering input turns them at `speed` metres per second.
  float MaxSteerAngleAt(float speed) const;
  // Mean rolling speed of the driven wheels, radians per second (negative
  // backwards); what the gearbox turns into engine revs.
  float DrivenWheelRate() const;

  // Upright (heading kept), a little above the ground, at rest: where it
  // stands, or at the nearest spot where it overlaps nothing.
  void ResetVehicle();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;  // turns and spins the wheel visuals

 private:
  struct WheelState {
    bool grounded = false;
    float length = 0.0f;    // metres from the top mount to the wheel centre
    float load = 0.0f;      // newtons pressing the tyre on the ground
    float spinRate = 0.0f;  // radians per second
    float spin = 0.0f;      // radians, for the visual
    int partner = -1;       // the other wheel of its axle, for the anti-roll bar
    glm::vec3 point{0.0f};  // contact, world
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
  };

  void FindAxles();
  bool IsBehindCentre(const WheelDef& wheel) const;
  float FreeLength(const PhysicsWorld& world) const;
  void CastWheels(PhysicsWorld& world, float wheelMass, float freeLength);
  void ApplyAntiRoll(float wheelMass, float freeLength);
  void ApplyTyres(const PhysicsWorld& world, float wheelMass, float dt);
  void ApplyAirDrag(float dt);
  glm::vec3 PointVelocity(const glm::vec3& point) const;
  void Push(const glm::vec3& force, const glm::vec3& point);

  Rigidbody* body_ = nullptr;
  float steer_ = 0.0f, throttle_ = 0.0f, brake_ = 0.0f, handbrake_ = 0.0f;
  float forwardSpeed_ = 0.0f;
  float steerAngle_ = 0.0f;
  glm::vec3 centre_{0.0f};                            // world centre of mass as this step starts
  glm::vec3 velocity_{0.0f}, angularVelocity_{0.0f};  // the body's, as this step's wheels are cast
  int wheelsOnGround_ = 0;
  std::vector<WheelState> state_;                    // per wheel, from the last step
  std::vector<PhysicsWorld::BundledRay> wheelRays_;  // kept between steps: a step allocates nothing
};

}  // namespace platform
