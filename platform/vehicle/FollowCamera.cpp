/*
 * Moves a camera each frame toward a point behind and above its target, or onto a fixed view node.
 * LateUpdate takes the previous shake offset off, moves the clean pose, then has ApplyShake add a
 * fresh one, so shakeOffset_ must match what the current position contains. Calls that set the
 * pose outright zero it for that reason. Orbit only changes two angles, which DesiredPosition
 * turns into a place.
 */
#include "platform/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"

namespace platform {
void FollowCamera::Place(const glm::vec3& position, const glm::quat& rotation) {
  GetTransform().SetPositionAndRotation(position, rotation);
  shakeOffset_ = glm::vec3(0.0f);
}

void FollowCamera::AttachTo(Transform& node) {
  GetTransform().SetParent(&node, false);
  GetTransform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  shakeOffset_ = glm::vec3(0.0f);
}

void FollowCamera::Detach() { GetTransform().SetParent(nullptr, true); }

glm::vec3 FollowCamera::DesiredPosition() const {
  const Transform& t = target->GetTransform();
  glm::vec3 back = -t.Forward();
  back.y = 0.0f;
  // A target pointing straight up or down has no level heading, and normalizing a zero vector
  // would give NaN.
  if (glm::dot(back, back) < 1e-6f) back = glm::vec3(0, 0, -1);
  back = glm::normalize(back);
  back = glm::angleAxis(glm::radians(orbitYaw_), glm::vec3(0, 1, 0)) * back;
  // Pitch only raises the camera, the level distance stays: 7.5 m at 45 degrees adds about 5.3 m.
  const float lift = distance * std::sin(glm::radians(orbitPitch_));
  return t.Position() + back * distance + glm::vec3(0, height + lift, 0);
}

void FollowCamera::Orbit(glm::vec2 dragPixels) {
  orbiting_ = true;
  // Wrapping to -180..180 makes the return take the shorter way round: 190 becomes -170.
  orbitYaw_ = std::remainder(orbitYaw_ + dragPixels.x * orbitDegreesPerPixel, 360.0f);
  orbitPitch_ = std::clamp(orbitPitch_ - dragPixels.y * orbitDegreesPerPixel, -10.0f, 45.0f);
}

void FollowCamera::SnapToTarget() {
  if (!target) return;
  const glm::vec3 position = DesiredPosition();
  const glm::vec3 look = target->GetTransform().Position() + glm::vec3(0, lookHeight, 0);
  GetTransform().SetPositionAndRotation(position, Transform::LookRotation(position, look));
  shakeOffset_ = glm::vec3(0.0f);
}

void FollowCamera::Shake(float metres, float seconds) {
  shakeMetres_ = metres;
  // The floor keeps ApplyShake from dividing by zero.
  shakeSeconds_ = std::max(seconds, 1e-3f);
  shakeLeft_ = shakeSeconds_;
}

// The tremble rides on top of the pose: last frame's is taken off first so
// the easing never follows it, and a new one is added while time is left.
void FollowCamera::ApplyShake(float dt) {
  Transform& t = GetTransform();
  if (shakeLeft_ <= 0.0f) return;
  shakeLeft_ = std::max(shakeLeft_ - dt, 0.0f);
  // Squared below, so halfway through a quarter of the strength is left, and the last step adds
  // nothing.
  const float fade = shakeLeft_ / shakeSeconds_;
  const float age = shakeSeconds_ - shakeLeft_;
  const glm::vec3 offset = shakeMetres_ * fade * fade *
                           (t.Right() * std::sin(age * 47.0f) + t.Up() * 0.6f * std::sin(age * 61.0f + 1.3f));
  t.SetPosition(t.Position() + offset);
  shakeOffset_ = offset;
}

void FollowCamera::LateUpdate() {
  if (!target || GetEngine().device.visualsSkipped) return;
  const float dt = GetEngine().time.deltaTime;
  GetTransform().SetPosition(GetTransform().Position() - shakeOffset_);
  shakeOffset_ = glm::vec3(0.0f);
  if (const Object* view = fixedView.Get()) {
    const Transform& node = view->GetTransform();
    // Capped so a long frame cannot overshoot: 5 per second over 0.25 s would be 1.25.
    const float turn = std::min(1.0f, viewTurnRate * dt);
    GetTransform().SetPositionAndRotation(node.Position(),
                                          glm::slerp(GetTransform().Rotation(), node.Rotation(), turn));
    ApplyShake(dt);
    return;
  }
  if (!orbiting_) {
    const float back = std::exp(-orbitReturnSpeed * dt);
    orbitYaw_ *= back;
    orbitPitch_ *= back;
  }
  const float blend = 1.0f - std::exp(-smoothing * dt);  // frame-rate independent easing
  const glm::vec3 position = glm::mix(GetTransform().Position(), DesiredPosition(), blend);
  // Aimed from the eased position, so the target stays centred while the camera lags.
  const glm::vec3 look = target->GetTransform().Position() + glm::vec3(0, lookHeight, 0);
  GetTransform().SetPositionAndRotation(position, Transform::LookRotation(position, look));
  ApplyShake(dt);
}

}  // namespace platform
