#pragma once

namespace platform {

struct VehicleTuning;

// Forces that cancel a wheel's motion take this share of it out per step:
// the wheel's share of the mass over-estimates what a push at the contact
// moves (the body turns too), and a full cancel would ring.
inline constexpr float kCancelGain = 0.5f;

// One grounded tyre in one fixed step, in the frame of its contact patch:
// `along` the way the wheel points (after steering), `across` to its right.
struct TyreContact {
  float along = 0.0f;          // contact patch speed along the wheel, m/s
  float across = 0.0f;         // contact patch speed sideways, m/s
  float load = 0.0f;           // newtons pressing the tyre on the ground
  float wheelMass = 0.0f;      // the wheel's share of the vehicle's mass, kg
  float dt = 0.02f;            // seconds of the step
  float gravityAlong = 0.0f;   // gravity along the wheel, m/s² (a slope's pull)
  float gravityAcross = 0.0f;  // gravity sideways, m/s²
  float driveForce = 0.0f;     // newtons of engine drive at this wheel (0 when not driven)
  float brakeForce = 0.0f;     // newtons of the foot brake at this wheel
  float engineBraking = 0.0f;  // newtons the engine drags a driven wheel with off the throttle
  float handbrake = 0.0f;      // 0..1, the handbrake input
  bool driven = false;         // the engine drives this wheel
  bool rear = false;           // behind the centre of mass
  bool locked = false;         // held by the handbrake (a rear wheel with the handbrake on)
  bool offThrottle = true;     // the driver has let go of the throttle
  bool holding = false;        // the vehicle stands idle and its tyres hold it still
};

// Newtons the ground pushes the tyre with: `along` the wheel (positive
// forward) and `across` (positive to the right). Never more than the grip of
// the load together, and never more than would reverse the motion within
// the step.
struct TyreForce {
  float along = 0.0f;
  float across = 0.0f;
};

// The tyre model: drive, rolling resistance, brakes and engine braking
// along the wheel; sideways grip rising with the slip angle to its peak;
// static friction holding an idle vehicle on a slope; a locked wheel keeping
// only the handbrake's share of its sideways grip; traction control giving
// a driven rear tyre its sideways grip first. Uses the tuning's grip,
// peakSlipAngle, rollingResistance and handbrakeGrip.
TyreForce ComputeTyreForce(const TyreContact& tyre, const VehicleTuning& tuning);

}  // namespace platform
