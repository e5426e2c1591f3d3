#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {

// The player's chase camera: eases to a point behind and above its target
// every LateUpdate while enabled. Disabled, it stands still where it is (or
// rides along with whatever node it was attached to).
class FollowCamera : public Component {
 public:
  Ref<Object> target;
  float distance = 7.5f;    // metres behind the target
  float height = 3.2f;      // metres above it
  float lookHeight = 1.0f;  // metres above the target's origin to look at
  float smoothing = 6.0f;   // 1/seconds; higher follows tighter

  // Jumps to a pose (no easing).
  void Place(const glm::vec3& position, const glm::quat& rotation);
  // Rides on `node` at its origin, in its orientation.
  void AttachTo(Transform& node);
  // Back to the root of the scene, keeping the current world pose.
  void Detach();
  // Jumps straight to the follow pose (after a respawn or at start).
  void SnapToTarget();
  // Orbits around the target by a pointer drag (pixels); eases back behind
  // the vehicle once the drag has ended.
  void Orbit(glm::vec2 dragPixels);
  void EndOrbit() { orbiting_ = false; }
  float OrbitYawDegrees() const { return orbitYaw_; }

  // A fixed view of the target to show instead of chasing it (a cabin or a
  // top view, a node that rides on the vehicle): the camera sits on the node
  // and turns toward its rotation, `viewTurnRate` of the way per second.
  // Empty: the chase.
  Ref<Object> fixedView;
  float viewTurnRate = 5.0f;

  float orbitDegreesPerPixel = 0.3f;
  float orbitReturnSpeed = 1.5f;  // 1/seconds

  // A short jolt (a crash): the view trembles by up to `metres` across and
  // up, dying away over `seconds`, then is exactly where it would have been.
  void Shake(float metres, float seconds);
  bool Shaking() const { return shakeLeft_ > 0.0f; }

  void LateUpdate() override;

 private:
  glm::vec3 DesiredPosition() const;
  void ApplyShake(float dt);

  float orbitYaw_ = 0.0f;    // degrees around the target, 0 behind it
  float orbitPitch_ = 0.0f;  // degrees above the usual height
  bool orbiting_ = false;
  float shakeMetres_ = 0.0f, shakeSeconds_ = 0.0f, shakeLeft_ = 0.0f;
  glm::vec3 shakeOffset_{0.0f};  // added to the pose last frame, taken off before easing
};

}  // namespace platform
