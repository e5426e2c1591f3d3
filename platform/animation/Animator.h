#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/HumanoidRig.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {

// Plays one named clip of its object (a pop, a barrier opening) and holds
// boolean parameters that pick between clips. Playback time is scaled game
// time; Restart goes back to the first frame. Renderers sample `Time()`.
//
// Two kinds of motion it drives itself, after every Update:
// - pose blends: a node eased between two local rotations, either as a
//   boolean parameter flips or over the clip once the animator is enabled;
// - a humanoid body: the rig's bones set to the body clip ("seated_idle"),
//   then, with `ikPass` on, the components of its object are asked for IK
//   goals (OnAnimatorIK) and the limbs are bent to reach them.
class Animator : public Component {
 public:
  std::string clip;         // what is playing
  float clipLength = 1.0f;  // seconds
  bool loop = false;

  void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
  bool GetBool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
  }

  // Back to the first frame of the current clip.
  void Restart() {
    time_ = 0.0f;
    ++restarts_;
  }
  float Time() const { return time_; }
  int RestartCount() const { return restarts_; }  // for tests and effects

  // --- pose blends ---
  struct PoseBlend {
    Ref<Object> node;
    glm::quat off{1, 0, 0, 0};  // local rotation at weight 0
    glm::quat on{1, 0, 0, 0};   // and at weight 1
    // The boolean that drives it, easing over `seconds` each way; empty:
    // the clip drives it, from 0 when the animator is enabled to 1 at its end.
    std::string parameter;
    float seconds = 1.0f;
    float weight = 0.0f;  // where it is now, 0..1
  };
  std::vector<PoseBlend> poseBlends;

  // --- humanoid body and inverse kinematics ---
  HumanoidRig rig;
  bool ikPass = false;  // whether OnAnimatorIK is called and IK goals are solved
  // Where the elbows and knees bend toward, in the hips' space (+X right,
  // +Y up, +Z forward): elbows out and down, knees forward.
  glm::vec3 leftElbowHint{-0.6f, -1.0f, -0.2f};
  glm::vec3 rightElbowHint{0.6f, -1.0f, -0.2f};
  glm::vec3 kneeHint{0.0f, 0.3f, 1.0f};

  // Goals are world positions and rotations; weights 0..1 blend from the
  // body clip's pose (0) to the goal (1). They hold until set again.
  void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) { Goal(goal).position = position; }
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) { Goal(goal).rotation = rotation; }
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  glm::vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

  void OnEnable() override { time_ = 0.0f; }
  void Update() override;
  // Poses after every Update: targets moved this frame are reached this frame.
  void LateUpdate() override;

 private:
  struct IKGoal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  IKGoal& Goal(AvatarIKGoal g) { return goals_[static_cast<size_t>(g)]; }
  const IKGoal& Goal(AvatarIKGoal g) const { return goals_[static_cast<size_t>(g)]; }
  void UpdatePoseBlends(float dt);
  void PoseBody();
  void SolveGoals();

  std::map<std::string, bool> bools_;
  float time_ = 0.0f;
  int restarts_ = 0;
  std::array<IKGoal, 4> goals_{};
  // The rig's rest pose (local rotations), taken the first time it is posed.
  std::vector<std::pair<Ref<Object>, glm::quat>> restPose_;
  std::vector<Ref<Component>> ikListeners_;  // kept between frames: a frame allocates nothing
};

}  // namespace platform
