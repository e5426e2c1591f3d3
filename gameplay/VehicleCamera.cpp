/*
 * Steps the player's camera through the chase and the vehicle's fixed views. Start records the
 * camera's original field of view and easing, Update handles the keys and applies the current view
 * every frame, and LateUpdate moves the camera only when no FollowCamera is there to do it. Both
 * paths share Switch, where 0 is the chase and k stands for entry k - 1 of the view list.
 */
#include "gameplay/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace {

constexpr float kDefaultSmooth = 0.3f;
constexpr float kFixedViewTurnRate = 5.0f;

// The signed shortest turn, within -180 to 180. From 350 to 10 the raw difference is -340, which
// becomes +20.
float DeltaAngle(float current, float target) {
  float delta = std::fmod(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

// Heading and pitch (positive looks down) of a forward direction, degrees.
float YawOf(const glm::vec3& f) { return glm::degrees(std::atan2(f.x, f.z)); }
// The clamp keeps a component rounded slightly beyond 1 from making asin return NaN.
float PitchOf(const glm::vec3& f) { return glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f))); }

// Pitch is applied first and yaw second, about the world's up axis, so the view turns without
// rolling.
glm::quat FromPitchYaw(float pitch, float yaw) {
  return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
         glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

}  // namespace

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Moves the target to the equivalent angle nearest the current one: from 350 toward 10 it aims
  // at 370, so the result may lie outside 0 to 360.
  target = current + DeltaAngle(current, target);
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of exp(-x), which keeps the damping stable on long frames.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    // As result now equals target, this leaves the velocity at 0, so the next call starts from
    // rest.
    velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
  }
  return result;
}

void VehicleCamera::Start() {
  camera_ = GetObject().GetComponent<platform::Camera>();
  follow_ = GetObject().GetComponent<platform::FollowCamera>();
  if (camera_) chaseFieldOfView_ = camera_->fieldOfView;
  // ShowView scales from this saved value; scaling the live one would compound every frame.
  if (follow_) followSmoothing_ = follow_->smoothing;
  FindTarget();
}

// Safe to call every frame: it searches only while the target is empty and copies the vehicle's
// views only while the list is empty, so views set beforehand are kept. Returns false until a
// target exists.
bool VehicleCamera::FindTarget() {
  if (!target) target = GetEngine().FindWithTag(LevelTags::Player);
  if (!target) return false;
  if (cameraSwitchView.empty())
    if (const auto* vehicle = target->GetComponent<platform::VehicleController>())
      cameraSwitchView = vehicle->cameraViews;
  return true;
}

void VehicleCamera::CameraSwitch() {
  ++Switch;
  // With three views the sequence is 0, 1, 2, 3, then 0 again.
  if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
  ShowView();
}

float VehicleCamera::AdjustLineOfSight(const glm::vec3&, const glm::vec3&) const { return distance; }

// The field of view follows the view: each fixed view's node carries a
// (disabled) camera with its own.
void VehicleCamera::ShowView() {
  // An index outside the list or an empty entry gives null, which selects the chase and its field
  // of view.
  platform::Object* view = Switch > 0 && Switch <= static_cast<int>(cameraSwitchView.size())
                               ? cameraSwitchView[Switch - 1].Get()
                               : nullptr;
  if (camera_) {
    const auto* own = view ? view->GetComponent<platform::Camera>() : nullptr;
    camera_->fieldOfView = own ? own->fieldOfView : chaseFieldOfView_;
  }
  if (platform::FollowCamera* follow = follow_.Get()) {
    follow->fixedView = view;
    follow->viewTurnRate = kFixedViewTurnRate;
    // The follow camera eases at a rate; `smooth` is a time, and its default
    // is the follow camera's own pace.
    follow->smoothing = followSmoothing_ * kDefaultSmooth / std::max(smooth, 0.01f);
  }
}

void VehicleCamera::Update() {
  const platform::Input& input = platform::Input::Of(GetEngine());
  if (input.GetKeyDown("L"))
    smooth += 0.1f;
  else if (input.GetKeyDown("K"))
    smooth -= 0.1f;
  // The smoothing keys above work even before a vehicle is found; switching views has to wait for
  // one.
  if (!FindTarget()) return;
  // ShowView runs on frames without a key press too, so a changed `smooth` or a newly found target
  // takes effect at once.
  if (input.GetKeyDown("C"))
    CameraSwitch();
  else
    ShowView();
}

void VehicleCamera::LateUpdate() {
  if (follow_ || !target) return;
  const float dt = GetEngine().time.deltaTime;
  platform::Transform& self = GetTransform();
  if (Switch != 0) {
    // With the chosen view gone, the camera holds its last pose.
    if (Switch > static_cast<int>(cameraSwitchView.size()) || !cameraSwitchView[Switch - 1]) return;
    const platform::Transform& view = cameraSwitchView[Switch - 1]->GetTransform();
    // The position snaps to the view's node while the rotation eases; capping the factor at 1
    // keeps a long frame from turning too far.
    self.SetPositionAndRotation(view.Position(), glm::slerp(self.Rotation(), view.Rotation(),
                                                            std::min(1.0f, kFixedViewTurnRate * dt)));
    return;
  }
  const platform::Transform& vehicle = target->GetTransform();
  const glm::vec3 ahead = vehicle.Forward(), looking = self.Forward();
  // The current angles are read back from the camera's own transform, so only the two velocities
  // carry over between frames.
  const float pitch = SmoothDampAngle(PitchOf(looking), PitchOf(ahead) + Angle, xVelocity, smooth, dt);
  const float yaw = SmoothDampAngle(YawOf(looking), YawOf(ahead), yVelocity, smooth, dt);
  const glm::quat rotation = FromPitchYaw(pitch, yaw);
  const glm::vec3 aim = vehicle.Position() + glm::vec3(0.0f, height, 0.0f);
  const glm::vec3 back = rotation * glm::vec3(0, 0, -1);
  self.SetPositionAndRotation(aim + back * AdjustLineOfSight(aim, back), rotation);
}
