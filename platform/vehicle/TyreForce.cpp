#include "platform/vehicle/TyreForce.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/vehicle/VehicleController.h"

namespace platform {

namespace {

// Slip angles are measured against at least this forward speed (m/s), so a
// wheel barely rolling is not all slip and its grip does not chatter.
constexpr float kMinSlipSpeed = 1.5f;

// A resisting force (newtons, at most `force`) against `velocity` that never
// pushes the wheel back the other way within one step.
float Opposing(float velocity, float force, float wheelMass, float dt) {
  const float stop = kCancelGain * wheelMass * std::fabs(velocity) / dt;
  return -std::copysign(std::min(force, stop), velocity);
}

}  // namespace

TyreForce ComputeTyreForce(const TyreContact& c, const VehicleTuning& tuning) {
  const float peakSlip = glm::radians(std::max(tuning.peakSlipAngle, 0.5f));
  const float maxGrip = tuning.grip * c.load;
  float fx = 0.0f, fy = 0.0f;
  if (c.holding) {
    // Cancel the motion and the slope's pull; the friction limit below
    // still lets a steep enough slope win.
    fx = -kCancelGain * c.wheelMass * c.along / c.dt - c.wheelMass * c.gravityAlong;
    fy = -kCancelGain * c.wheelMass * c.across / c.dt - c.wheelMass * c.gravityAcross;
  } else {
    if (c.driven) fx += c.driveForce;
    float resist = tuning.rollingResistance * c.load + c.brakeForce;
    if (c.driven && c.offThrottle) resist += c.engineBraking;
    if (c.locked) resist += c.handbrake * maxGrip;
    fx += Opposing(c.along, resist, c.wheelMass, c.dt);
    // Sideways grip grows with the slip angle up to its peak, and never
    // more than would stop the sideways slide within the step.
    const float slip = std::atan2(c.across, std::max(std::fabs(c.along), kMinSlipSpeed));
    const float curve = maxGrip * std::min(std::fabs(slip) / peakSlip, 1.0f);
    const float stop = kCancelGain * c.wheelMass * std::fabs(c.across) / c.dt;
    fy = -std::copysign(std::min(curve, stop), c.across);
  }
  if (c.locked) fy = std::clamp(fy, -tuning.handbrakeGrip * maxGrip, tuning.handbrakeGrip * maxGrip);
  // Traction control: under power a driven rear tyre keeps its sideways
  // grip first and gets only what is left for the drive, so a bend taken
  // on the throttle runs wide instead of spinning the car round. (Front
  // tyres that run out of grip only push the nose wide, which is safe.)
  if (c.driven && c.rear && !c.locked && !c.offThrottle && !c.holding) {
    const float room = std::sqrt(std::max(maxGrip * maxGrip - fy * fy, 0.0f));
    fx = std::clamp(fx, -room, room);
  }
  const float total = std::sqrt(fx * fx + fy * fy);
  if (total > maxGrip && total > 0.0f) {
    fx *= maxGrip / total;
    fy *= maxGrip / total;
  }
  return {fx, fy};
}

}  // namespace platform
