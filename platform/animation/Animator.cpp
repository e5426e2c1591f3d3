/*
 * Runs a clip clock, turns it or named booleans into joint rotations, and bends a humanoid's limbs
 * toward IK goals. Update advances the clock and eases the pose blends. LateUpdate puts the body
 * back in its rest pose, layers the idle motion on it, lets the object's components set goals and
 * solves the limbs last, starting from the pose the earlier steps left.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/TwoBoneIK.h"
#include "platform/core/Engine.h"

namespace platform {

namespace {

float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

glm::quat Euler(float pitchDegrees, float yawDegrees, float rollDegrees) {
  return glm::quat(glm::radians(glm::vec3(pitchDegrees, yawDegrees, rollDegrees)));
}

void TurnLocal(const Ref<Object>& bone, const glm::quat& by) {
  if (Object* o = bone.Get()) o->GetTransform().SetLocalRotation(o->GetTransform().LocalRotation() * by);
}

}  // namespace

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  Goal(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Update() {
  const float dt = GetEngine().time.deltaTime;
  time_ += dt;
  // fmod keeps the overshoot: with a length of 1, a time of 1.02 goes on from 0.02. A looping clip
  // of zero length takes the other branch and stays at 0.
  if (loop && clipLength > 0.0f)
    time_ = std::fmod(time_, clipLength);
  else if (time_ > clipLength)
    time_ = clipLength;
  UpdatePoseBlends(dt);
}

void Animator::UpdatePoseBlends(float dt) {
  for (PoseBlend& blend : poseBlends) {
    if (blend.parameter.empty()) {
      blend.weight = clipLength > 0.0f ? std::clamp(time_ / clipLength, 0.0f, 1.0f) : 1.0f;
    } else {
      const float goal = GetBool(blend.parameter) ? 1.0f : 0.0f;
      // The weight moves linearly and stops at the goal: 0.5 seconds with a dt of 0.02 gives steps
      // of 0.04, about 25 frames. Smoothing is applied only when the rotation is set, so a flip
      // halfway turns back from the current weight without a jump.
      const float step = blend.seconds > 0.0f ? dt / blend.seconds : 1.0f;
      blend.weight =
          goal > blend.weight ? std::min(goal, blend.weight + step) : std::max(goal, blend.weight - step);
    }
    if (Object* node = blend.node.Get())
      node->GetTransform().SetLocalRotation(glm::slerp(blend.off, blend.on, SmoothStep(blend.weight)));
  }
}

void Animator::LateUpdate() {
  // A body's pose is only seen; pose blends (a barrier's arm) stay in Update.
  if (!rig || GetEngine().device.visualsSkipped) return;
  PoseBody();
  if (!ikPass) return;
  // Handles: a hook may remove components from the object.
  std::vector<Ref<Component>>& listeners = ikListeners_;
  listeners.clear();
  for (const auto& component : GetObject().Components()) listeners.emplace_back(component.get());
  for (Ref<Component>& ref : listeners)
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) c->OnAnimatorIK(0);
  SolveGoals();
}

// "seated_idle": the body breathes and the head looks about now and then;
// arms and legs keep their rest pose for the IK to work from.
void Animator::PoseBody() {
  // Taken before the first turn, or the breathing would become part of the rest pose. Bones unset
  // at this moment are left out.
  if (restPose_.empty()) {
    for (const Ref<Object>* bone :
         {&rig.hips, &rig.spine, &rig.chest, &rig.neck, &rig.head, &rig.leftUpperArm, &rig.leftLowerArm,
          &rig.leftHand, &rig.rightUpperArm, &rig.rightLowerArm, &rig.rightHand, &rig.leftUpperLeg,
          &rig.leftLowerLeg, &rig.leftFoot, &rig.rightUpperLeg, &rig.rightLowerLeg, &rig.rightFoot})
      if (Object* o = bone->Get()) restPose_.emplace_back(*bone, o->GetTransform().LocalRotation());
  }
  // Undoes last frame's turns and IK bends; TurnLocal multiplies onto the current rotation, so
  // without this they would pile up frame after frame.
  for (const auto& [bone, rest] : restPose_)
    if (Object* o = bone.Get()) o->GetTransform().SetLocalRotation(rest);
  if (clip != "seated_idle") return;
  // Game time, not the clip clock, so Restart does not make the breathing jump.
  const float t = static_cast<float>(GetEngine().time.time);
  constexpr float kTau = 6.2831853f;
  const float breath = std::sin(t * kTau / 4.0f);  // one breath in four seconds
  TurnLocal(rig.spine, Euler(1.2f * breath, 0.0f, 0.0f));
  TurnLocal(rig.chest, Euler(1.5f * breath, 0.0f, 0.0f));
  // Two slow waves of different periods, so the glances do not repeat too plainly.
  const float look = std::sin(t * kTau / 9.0f) + 0.5f * std::sin(t * kTau / 3.7f + 1.0f);
  TurnLocal(rig.neck, Euler(0.0f, 6.0f * look, 0.0f));
  TurnLocal(rig.head, Euler(2.0f * std::sin(t * kTau / 5.3f), 8.0f * look, 0.0f));
}

void Animator::SolveGoals() {
  // Turns the hints from hips space into the world directions the solver expects.
  const glm::quat body = rig.hips->GetTransform().Rotation();
  struct Limb {
    AvatarIKGoal goal;
    const Ref<Object>* upper;
    const Ref<Object>* lower;
    const Ref<Object>* end;
    glm::vec3 hint;
  };
  const Limb limbs[] = {
      {AvatarIKGoal::LeftHand, &rig.leftUpperArm, &rig.leftLowerArm, &rig.leftHand, leftElbowHint},
      {AvatarIKGoal::RightHand, &rig.rightUpperArm, &rig.rightLowerArm, &rig.rightHand, rightElbowHint},
      {AvatarIKGoal::LeftFoot, &rig.leftUpperLeg, &rig.leftLowerLeg, &rig.leftFoot, kneeHint},
      {AvatarIKGoal::RightFoot, &rig.rightUpperLeg, &rig.rightLowerLeg, &rig.rightFoot, kneeHint},
  };
  for (const Limb& limb : limbs) {
    const IKGoal& goal = Goal(limb.goal);
    Object* upper = limb.upper->Get();
    Object* lower = limb.lower->Get();
    Object* end = limb.end->Get();
    if (!upper || !lower || !end) continue;
    if (goal.positionWeight > 0.0f)
      SolveTwoBoneIK(upper->GetTransform(), lower->GetTransform(), end->GetTransform(), goal.position,
                     body * limb.hint, goal.positionWeight);
    // Comes after the position solve, which turns the parent bones and carries the hand or foot
    // with them.
    if (goal.rotationWeight > 0.0f) {
      Transform& t = end->GetTransform();
      t.SetRotation(glm::slerp(t.Rotation(), goal.rotation, goal.rotationWeight));
    }
  }
}

}  // namespace platform
