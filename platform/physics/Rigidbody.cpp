/*
 * Gives a Rigidbody its behaviour on top of the Bullet body that the physics world keeps for it.
 * While the component has a slot, motion is read from and written to the Bullet body directly;
 * without one, velocities are held in members until the body enters the world. Settings such as
 * mass and damping are stored either way, and changes that affect how the body is built go through
 * the world's BodyChanged. World access outside the enable hooks is guarded by the slot, so
 * setters may be called before the component is enabled.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using physics_detail::ToBt;
using physics_detail::ToGlm;

void Rigidbody::OnEnable() {
  world_ = &PhysicsWorld::Of(GetEngine());
  world_->state_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->state_->RemoveBody(*this);
  // Back at rest when it returns, unless game code says otherwise first.
  velocity_ = glm::vec3(0.0f);
  angularVelocity_ = glm::vec3(0.0f);
}

// Applied at once, so that forces and impulses before the next step already
// see it. Inertia grows with mass, so scaling it keeps it right.
void Rigidbody::SetMass(float kilograms) {
  const float old = mass_;
  // The floor keeps mass above zero: Bullet treats zero mass as immovable, and the next call
  // divides by this value.
  mass_ = std::max(kilograms, 1e-6f);
  if (!slot_ || kinematic_) return;
  btRigidBody& body = *slot_->body;
  // Going from 2 kg to 6 kg multiplies each inertia component by 3.
  body.setMassProps(mass_, body.getLocalInertia() * (mass_ / old));
  // The world-space inertia is cached in the body; without this, an impulse before the next step
  // would still turn it by the old one.
  body.updateInertiaTensor();
  world_->state_->ApplyGravity(*slot_);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (slot_) world_->state_->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (slot_) world_->state_->ApplyGravity(*slot_);
}

void Rigidbody::SetLinearDamping(float perSecond) {
  linearDamping_ = std::clamp(perSecond, 0.0f, 1.0f);
  // Bullet sets both dampings in one call, so the unchanged one is passed along.
  if (slot_) slot_->body->setDamping(linearDamping_, angularDamping_);
}

void Rigidbody::SetAngularDamping(float perSecond) {
  angularDamping_ = std::clamp(perSecond, 0.0f, 1.0f);
  if (slot_) slot_->body->setDamping(linearDamping_, angularDamping_);
}

bool Rigidbody::IsSleeping() const { return slot_ && slot_->body->getActivationState() == ISLAND_SLEEPING; }

glm::vec3 Rigidbody::Velocity() const { return slot_ ? ToGlm(slot_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const glm::vec3& metresPerSecond) {
  if (slot_) {
    slot_->body->activate();
    slot_->body->setLinearVelocity(ToBt(metresPerSecond));
  } else {
    velocity_ = metresPerSecond;
  }
}

glm::vec3 Rigidbody::AngularVelocity() const {
  return slot_ ? ToGlm(slot_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  if (slot_) {
    slot_->body->activate();
    slot_->body->setAngularVelocity(ToBt(radiansPerSecond));
  } else {
    angularVelocity_ = radiansPerSecond;
  }
}

glm::vec3 Rigidbody::PointVelocity(const glm::vec3& worldPoint) const {
  // Turning at (0, 2, 0) rad/s, a point 3 m along +x from the centre adds (0, 0, -6) m/s.
  return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

glm::vec3 Rigidbody::CenterOfMass() const {
  if (centerOfMassSet_ || !slot_) return centerOfMass_;
  // The slot's offset has the scale in it, so it is divided out: 1 m at scale 2 gives 0.5. A zero
  // scale axis gives 0 instead of a division by zero.
  const glm::vec3 scale = physics_detail::LossyScale(GetTransform());
  return glm::vec3(scale.x != 0.0f ? slot_->centerOfMass.x / scale.x : 0.0f,
                   scale.y != 0.0f ? slot_->centerOfMass.y / scale.y : 0.0f,
                   scale.z != 0.0f ? slot_->centerOfMass.z / scale.z : 0.0f);
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  if (slot_) world_->state_->BodyChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMass_ = glm::vec3(0.0f);
  centerOfMassSet_ = false;
  if (slot_) world_->state_->BodyChanged(*this);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  if (slot_) return ToGlm(slot_->body->getCenterOfMassPosition());
  return GetTransform().TransformPoint(CenterOfMass());
}

bool Rigidbody::Wake() {
  if (!slot_ || kinematic_) return false;
  slot_->body->activate();
  return true;
}

// Kinematic bodies take no forces; Bullet would ignore them anyway, but a
// force kept in the accumulator would act the moment the body turns dynamic.
void Rigidbody::AddForce(const glm::vec3& newtons) {
  if (!Wake()) return;
  slot_->body->applyCentralForce(ToBt(newtons));
}

void Rigidbody::AddForceAtPosition(const glm::vec3& newtons, const glm::vec3& worldPoint) {
  if (!Wake()) return;
  // Bullet wants the lever arm from the centre of mass, in world axes: 10 N along +y applied 2 m
  // along +x also gives 20 N m about +z.
  slot_->body->applyForce(ToBt(newtons), ToBt(worldPoint) - slot_->body->getCenterOfMassPosition());
}

void Rigidbody::AddTorque(const glm::vec3& newtonMetres) {
  if (!Wake()) return;
  slot_->body->applyTorque(ToBt(newtonMetres));
}

void Rigidbody::AddImpulse(const glm::vec3& newtonSeconds) {
  if (!Wake()) return;
  slot_->body->applyCentralImpulse(ToBt(newtonSeconds));
}

void Rigidbody::AddImpulseAtPosition(const glm::vec3& newtonSeconds, const glm::vec3& worldPoint) {
  if (!Wake()) return;
  slot_->body->applyImpulse(ToBt(newtonSeconds), ToBt(worldPoint) - slot_->body->getCenterOfMassPosition());
}

}  // namespace platform
