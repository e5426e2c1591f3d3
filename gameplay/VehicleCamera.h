#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Camera;
class FollowCamera;
}  // namespace platform

// The player's camera with its fixed views: view 0 chases the vehicle, views
// 1..n are the vehicle's own camera places (driver's seat, cabin, top...).
// Key C (or the HUD's camera button, through CameraSwitch) steps through
// them and back to the chase; keys L and K make the chase smoother or
// tighter by a tenth of a second.
//
// On an object with a FollowCamera (the gameplay scene's), the follow camera
// does the moving: it chases, keeping clear of walls, or sits on the chosen
// view, and whatever the game does with it (the end shot) wins. Alone, this
// component chases by itself: pitch and yaw smoothed toward the vehicle's,
// `Angle` degrees above it, `distance` behind the point `height` above it.
class VehicleCamera : public platform::Component {
 public:
  platform::Ref<platform::Object> target;  // the vehicle; empty: the one tagged "Player"
  float smooth = 0.3f;                     // smoothing time of the chase angles, seconds
  float distance = 5.0f;                   // metres behind the vehicle
  float height = 1.0f;                     // metres above the vehicle's origin to aim at
  float Angle = 20.0f;                     // degrees added to the vehicle's pitch
  std::vector<platform::Ref<platform::Object>> cameraSwitchView;  // the vehicle's fixed views
  int Switch = 0;                                                 // 0 chase, k the k-th fixed view
  float xVelocity = 0.0f, yVelocity = 0.0f;                       // smoothing state of pitch and yaw

  // Next view, after the last one back to the chase.
  void CameraSwitch();
  // No occlusion test: the distance stays as it is.
  float AdjustLineOfSight(const glm::vec3& target, const glm::vec3& direction) const;

  void Start() override;
  void Update() override;      // keys, and which view the follow camera shows
  void LateUpdate() override;  // the moving, when there is no follow camera

 private:
  bool FindTarget();
  void ShowView();

  platform::Ref<platform::Camera> camera_;
  platform::Ref<platform::FollowCamera> follow_;
  float chaseFieldOfView_ = 60.0f;
  float followSmoothing_ = 0.0f;  // the follow camera's own easing at `smooth` = 0.3 s
};

// Unity-style critically damped smoothing of an angle in degrees toward
// `target` by the shortest way round, over about `smoothTime` seconds.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);
