#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/FreeSpot.h"
#include "platform/vehicle/TyreForce.h"

namespace platform {

namespace {

// Below this much throttle the driver is taken to have let go of it.
constexpr float kNoThrottle = 0.05f;
// Two wheels make an axle when their rest positions differ less than this
// along the vehicle (metres) and lie on either side of its middle.
constexpr float kAxleTolerance = 0.05f;
// A free wheel slows by this share of its spin per second.
constexpr float kFreeSpinDecay = 0.8f;
// ResetVehicle puts the vehicle this far above the ground it finds (metres).
constexpr float kResetLift = 0.3f;
constexpr float kTwoPi = 6.2831853f;
// Kilograms per cubic metre of air, for the drag.
constexpr float kAirDensity = 1.2f;

// Full drive until the speed comes within `band` of the limit, none at it:
// the vehicle settles just under its top speed and never passes it.
float Headroom(float speedLeft, float band) { return std::clamp(speedLeft / band, 0.0f, 1.0f); }

}  // namespace

// ============================================================================
// Inputs and set-up
// ============================================================================

void VehicleController::SetInputs(float steer, float throttle, float brake, float handbrake) {
  steer_ = std::clamp(steer, -1.0f, 1.0f);
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  brake_ = std::clamp(brake, 0.0f, 1.0f);
  handbrake_ = std::clamp(handbrake, 0.0f, 1.0f);
}

void VehicleController::Start() {
  body_ = GetObject().GetComponent<Rigidbody>();
  // A low centre of mass is what keeps a ray-cast car on its wheels: the
  // tyres push at ground level, far below the body's own middle.
  if (body_) body_->SetCenterOfMass(tuning.centerOfMass);
  state_.assign(wheels.size(), WheelState{});
  for (WheelState& s : state_) s.length = tuning.suspensionRest;
  FindAxles();
}

void VehicleController::FindAxles() {
  for (size_t i = 0; i < wheels.size(); ++i)
    for (size_t j = i + 1; j < wheels.size(); ++j) {
      const glm::vec3& a = wheels[i].position;
      const glm::vec3& b = wheels[j].position;
      if (std::fabs(a.z - b.z) < kAxleTolerance && a.x * b.x < 0.0f && state_[i].partner < 0 &&
          state_[j].partner < 0) {
        state_[i].partner = static_cast<int>(j);
        state_[j].partner = static_cast<int>(i);
      }
    }
}

float VehicleController::MaxSteerAngleAt(float speed) const {
  const float ratio = speed / std::max(tuning.steerFalloffSpeed, 0.1f);
  return tuning.maxSteerAngle / std::sqrt(1.0f + ratio * ratio);
}

bool VehicleController::IsBehindCentre(const WheelDef& wheel) const {
  return wheel.position.z < (body_ ? body_->CenterOfMass().z : tuning.centerOfMass.z);
}

float VehicleController::DrivenWheelRate() const {
  float sum = 0.0f;
  int count = 0;
  for (size_t i = 0; i < wheels.size() && i < state_.size(); ++i)
    if (wheels[i].drive) {
      sum += state_[i].spinRate;
      ++count;
    }
  return count ? sum / static_cast<float>(count) : 0.0f;
}

// ============================================================================
// The step
// ============================================================================

void VehicleController::FixedUpdate() {
  if (!body_) return;
  const float dt = Time::fixedDeltaTime;
  forwardSpeed_ = glm::dot(body_->Velocity(), GetTransform().Forward());

  // The wheels follow the input at a limited rate, and turn less the faster
  // the vehicle goes, so a full lock at speed is a bend, not a spin.
  const float goal = steer_ * MaxSteerAngleAt(std::fabs(forwardSpeed_));
  const float maxTurn = tuning.steerRate * dt;
  steerAngle_ += std::clamp(goal - steerAngle_, -maxTurn, maxTurn);

  if (state_.size() != wheels.size()) {
    state_.assign(wheels.size(), WheelState{});
    FindAxles();
  }
  if (!body_->IsSimulated() || body_->IsKinematic() || wheels.empty()) return;

  const float wheelMass = body_->Mass() / static_cast<float>(wheels.size());
  centre_ = GetTransform().TransformPoint(body_->CenterOfMass());
  PhysicsWorld& world = PhysicsWorld::Of(GetEngine());
  const float freeLength = FreeLength(world);
  CastWheels(world, wheelMass, freeLength);
  ApplyAntiRoll(wheelMass, freeLength);
  ApplyTyres(world, wheelMass, dt);
  ApplyAirDrag(dt);
}

// Small at parking speeds, it is what holds a fast vehicle back on a long
// coast; never more than would stop the body within the step.
void VehicleController::ApplyAirDrag(float dt) {
  const glm::vec3 v = body_->Velocity();
  const float speed = glm::length(v);
  if (speed < 1e-3f) return;
  const float force = 0.5f * kAirDensity * tuning.dragArea * speed * speed;
  const float stop = kCancelGain * body_->Mass() * speed / dt;
  body_->AddForce(-v / speed * std::min(force, stop));
}

// The body's pose as this step starts is its Transform's: a vehicle just put
// somewhere by game code is only moved there at the step, and forces levered
// about where it was would spin it wildly.
glm::vec3 VehicleController::PointVelocity(const glm::vec3& point) const {
  return velocity_ + glm::cross(angularVelocity_, point - centre_);
}

void VehicleController::Push(const glm::vec3& force, const glm::vec3& point) {
  body_->AddForce(force);
  body_->AddTorque(glm::cross(point - centre_, force));
}

// Longest the spring gets: where it no longer carries anything.
float VehicleController::FreeLength(const PhysicsWorld& world) const {
  const float g = glm::length(world.Gravity());
  return tuning.suspensionRest + g / std::max(tuning.suspensionStiffness, 1.0f);
}

// The spring is preloaded so that each wheel carries its share of the weight
// with its centre exactly where the vehicle's data puts it.
void VehicleController::CastWheels(PhysicsWorld& world, float wheelMass, float freeLength) {
  const Transform& t = GetTransform();
  const glm::vec3 up = t.Up();
  wheelsOnGround_ = 0;
  wheelRays_.resize(wheels.size());
  for (size_t i = 0; i < wheels.size(); ++i) {
    const WheelDef& w = wheels[i];
    PhysicsWorld::BundledRay& ray = wheelRays_[i];
    ray.origin = t.TransformPoint(w.position + glm::vec3(0.0f, tuning.suspensionRest, 0.0f));
    ray.direction = -up;
    ray.maxDistance = freeLength + w.radius;
  }
  world.RaycastBundle(wheelRays_, body_);
  // Read once the rays are cast (a body just made dynamic again is at rest
  // from then on); nothing moves the body before the physics step.
  velocity_ = body_->Velocity();
  angularVelocity_ = body_->AngularVelocity();
  for (size_t i = 0; i < wheels.size(); ++i) {
    const WheelDef& w = wheels[i];
    WheelState& s = state_[i];
    const RaycastHit& hit = wheelRays_[i].hit;
    s.grounded = wheelRays_[i].met;
    if (!s.grounded) {
      s.length = freeLength;
      s.load = 0.0f;
      continue;
    }
    ++wheelsOnGround_;
    s.length = std::max(hit.distance - w.radius, 0.0f);
    s.point = hit.point;
    s.normal = hit.normal;
    glm::vec3 relative = PointVelocity(hit.point);
    if (hit.rigidbody) relative -= hit.rigidbody->PointVelocity(hit.point);
    const float closing = -glm::dot(relative, up);
    const float spring = tuning.suspensionStiffness * (freeLength - s.length);
    const float damper = tuning.suspensionDamping * closing;
    s.load = std::max(wheelMass * (spring + damper), 0.0f);
  }
}

// An anti-roll bar moves load from the lighter to the heavier side of each
// axle, so the body leans less in a bend and the inner wheels stay down.
void VehicleController::ApplyAntiRoll(float wheelMass, float freeLength) {
  for (size_t i = 0; i < state_.size(); ++i) {
    WheelState& a = state_[i];
    if (a.partner <= static_cast<int>(i)) continue;
    WheelState& b = state_[static_cast<size_t>(a.partner)];
    const float ca = a.grounded ? freeLength - a.length : 0.0f;
    const float cb = b.grounded ? freeLength - b.length : 0.0f;
    const float shift = wheelMass * tuning.antiRoll * (ca - cb);
    if (a.grounded) a.load = std::max(a.load + shift, 0.0f);
    if (b.grounded) b.load = std::max(b.load - shift, 0.0f);
  }
}

void VehicleController::ApplyTyres(const PhysicsWorld& world, float wheelMass, float dt) {
  const Transform& t = GetTransform();
  const glm::vec3 up = t.Up();
  const glm::vec3 forward = t.Forward();
  const glm::vec3 gravity = world.Gravity();
  // Steered wheels behind the centre (a forklift's) turn the other way, so
  // the vehicle still turns toward the side the driver steers to.
  const glm::quat steering = glm::angleAxis(glm::radians(steerAngle_), up);
  // Worked out only for a vehicle that has such wheels.
  std::optional<glm::quat> rearSteering;
  const float comZ = body_->CenterOfMass().z;

  int drivenWheels = 0;
  for (const WheelDef& w : wheels) drivenWheels += w.drive;
  float drive = 0.0f;
  if (throttle_ > 0.0f) {
    const float band = 0.05f * tuning.maxForwardSpeed + 0.3f;
    drive = throttle_ * Headroom(tuning.maxForwardSpeed - forwardSpeed_, band);
  } else if (throttle_ < 0.0f) {
    const float band = 0.05f * tuning.maxReverseSpeed + 0.3f;
    drive = throttle_ * Headroom(tuning.maxReverseSpeed + forwardSpeed_, band);
  }
  const float drivePerWheel =
      drivenWheels ? tuning.engineForce * drive / static_cast<float>(drivenWheels) : 0.0f;
  const float brakePerWheel = tuning.brakeForce * brake_ / static_cast<float>(wheels.size());
  const float engineBrakePerWheel =
      drivenWheels ? tuning.engineBraking * tuning.engineForce / static_cast<float>(drivenWheels) : 0.0f;
  const bool offThrottle = std::fabs(throttle_) < kNoThrottle;
  // Ray-cast cars creep and jitter at rest unless something holds them: an
  // idle vehicle this slow is held by its tyres' static friction instead.
  const bool holding = offThrottle && std::fabs(forwardSpeed_) < tuning.standstillSpeed;

  for (size_t i = 0; i < wheels.size(); ++i) {
    const WheelDef& w = wheels[i];
    WheelState& s = state_[i];
    const bool locked = handbrake_ > kNoThrottle && w.position.z < comZ;
    if (!s.grounded) {
      if (locked)
        s.spinRate = 0.0f;
      else
        s.spinRate -= s.spinRate * std::min(kFreeSpinDecay * dt, 1.0f);
      s.spin = std::fmod(s.spin + s.spinRate * dt, kTwoPi);
      continue;
    }
    const glm::vec3 n = s.normal;
    glm::vec3 heading = forward;
    if (w.steer && IsBehindCentre(w)) {
      if (!rearSteering) rearSteering = glm::angleAxis(glm::radians(-steerAngle_), up);
      heading = *rearSteering * forward;
    } else if (w.steer) {
      heading = steering * forward;
    }
    heading -= n * glm::dot(heading, n);
    if (glm::dot(heading, heading) < 1e-8f) continue;  // standing on a wall
    heading = glm::normalize(heading);
    const glm::vec3 side = glm::normalize(glm::cross(n, heading));

    const glm::vec3 velocity = PointVelocity(s.point);
    const float along = glm::dot(velocity, heading);
    TyreContact tyre;
    tyre.along = along;
    tyre.across = glm::dot(velocity, side);
    tyre.load = s.load;
    tyre.wheelMass = wheelMass;
    tyre.dt = dt;
    tyre.gravityAlong = glm::dot(gravity, heading);
    tyre.gravityAcross = glm::dot(gravity, side);
    tyre.driveForce = w.drive ? drivePerWheel : 0.0f;
    tyre.brakeForce = brakePerWheel;
    tyre.engineBraking = engineBrakePerWheel;
    tyre.handbrake = handbrake_;
    tyre.driven = w.drive;
    tyre.rear = w.position.z < comZ;
    tyre.locked = locked;
    tyre.offThrottle = offThrottle;
    tyre.holding = holding;
    const TyreForce force = ComputeTyreForce(tyre, tuning);
    const float fx = force.along, fy = force.across;

    // The tyre's push acts partly at the height of the centre of mass, the
    // usual trick that keeps a ray-cast car from rolling over in bends.
    const float below = glm::dot(centre_ - s.point, up);
    const glm::vec3 at = s.point + up * (below * (1.0f - std::clamp(tuning.rollInfluence, 0.0f, 1.0f)));
    Push(n * s.load, s.point);
    Push(heading * fx + side * fy, at);

    s.spinRate = locked ? 0.0f : along / w.radius;
    s.spin = std::fmod(s.spin + s.spinRate * dt, kTwoPi);
  }
}

// ============================================================================
// Visuals and reset
// ============================================================================

void VehicleController::Update() {
  if (GetEngine().device.visualsSkipped) return;
  for (size_t i = 0; i < wheels.size() && i < state_.size(); ++i) {
    const WheelDef& w = wheels[i];
    if (!w.visual) continue;
    const WheelState& s = state_[i];
    const float angle = !w.steer ? 0.0f : IsBehindCentre(w) ? -steerAngle_ : steerAngle_;
    const glm::quat turn = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
    const glm::quat roll = glm::angleAxis(s.spin, glm::vec3(1, 0, 0));
    const glm::vec3 centre = w.position + glm::vec3(0.0f, tuning.suspensionRest - s.length, 0.0f);
    w.visual->GetTransform().SetLocalPositionAndRotation(centre, turn * roll);
  }
}

void VehicleController::ResetVehicle() {
  Transform& t = GetTransform();
  const UprightPose pose = NearestFreeUprightPose(GetEngine(), t, body_, kResetLift);
  t.SetPositionAndRotation(pose.position, pose.rotation);
  if (body_) {
    body_->SetVelocity(glm::vec3(0.0f));
    body_->SetAngularVelocity(glm::vec3(0.0f));
  }
  steerAngle_ = 0.0f;
  for (WheelState& s : state_) {
    s.spinRate = 0.0f;
    s.length = tuning.suspensionRest;
  }
}

}  // namespace platform
