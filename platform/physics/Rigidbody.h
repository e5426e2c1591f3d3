#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
struct WorldState;
}  // namespace physics_detail

// Makes its object a simulated rigid body. Its shape is every enabled solid
// Collider on this object and below it that has no nearer Rigidbody. Each
// fixed step the world moves the object's Transform to where the body went;
// moving the Transform from game code teleports the body (velocity kept).
// A kinematic body is moved only by its Transform and pushes dynamic ones.
// While its object is inactive (or this component disabled) the body is out
// of the world; it comes back at the Transform's pose, at rest. A dynamic
// body that stays at rest for two seconds sleeps (it is not simulated) until
// a contact, a trigger, a force, a velocity or a teleport wakes it.
class Rigidbody final : public Component {
 public:
  // Kilograms, above zero.
  float Mass() const { return mass_; }
  void SetMass(float kilograms);

  // Kinematic bodies ignore forces and gravity; switching back starts at rest.
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);

  // Fraction of the linear/angular velocity lost per second, 0..1.
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float perSecond);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float perSecond);

  // Asleep: at rest and left out of the simulation until something wakes it.
  bool IsSleeping() const;

  // World space, metres per second (for kinematic bodies: from their motion).
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& metresPerSecond);
  // World space, radians per second about each axis.
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  // Velocity of a world point moving with the body, metres per second.
  glm::vec3 PointVelocity(const glm::vec3& worldPoint) const;

  // Centre of mass in the object's local space, metres. By default the
  // volume-weighted centre of the colliders; setting it keeps it there.
  glm::vec3 CenterOfMass() const;
  void SetCenterOfMass(const glm::vec3& local);
  void ResetCenterOfMass();
  glm::vec3 WorldCenterOfMass() const;

  // Forces and torques act during the next fixed step, then are cleared.
  // Newtons, world space.
  void AddForce(const glm::vec3& newtons);
  void AddForceAtPosition(const glm::vec3& newtons, const glm::vec3& worldPoint);
  // Newton-metres, world space.
  void AddTorque(const glm::vec3& newtonMetres);
  // Changes the velocity at once; newton-seconds, world space.
  void AddImpulse(const glm::vec3& newtonSeconds);
  void AddImpulseAtPosition(const glm::vec3& newtonSeconds, const glm::vec3& worldPoint);

  // Whether the body is in the world now (enabled on an active object).
  bool IsSimulated() const { return slot_ != nullptr; }

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::WorldState;

  void OnEnable() override;
  void OnDisable() override;
  // Wakes a sleeping body about to be pushed; false when it takes no forces
  // (not simulated, or kinematic).
  bool Wake();

  PhysicsWorld* world_ = nullptr;             // set while enabled
  physics_detail::BodySlot* slot_ = nullptr;  // the world's record; null while disabled
  float mass_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  glm::vec3 centerOfMass_{0.0f};
  glm::vec3 velocity_{0.0f};  // held while not simulated, given to the body on entry
  glm::vec3 angularVelocity_{0.0f};
  bool centerOfMassSet_ = false;
  bool kinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace platform
