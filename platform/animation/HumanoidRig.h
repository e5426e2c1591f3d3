#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {

// The bones of a humanoid figure, for its animator's body clip and IK pass.
// Each bone is a node whose local rotation the animator sets; a bone's child
// chain is what the names say (upper arm -> lower arm -> hand). A rig without
// hips is no rig at all.
struct HumanoidRig {
  Ref<Object> hips, spine, chest, neck, head;
  Ref<Object> leftUpperArm, leftLowerArm, leftHand;
  Ref<Object> rightUpperArm, rightLowerArm, rightHand;
  Ref<Object> leftUpperLeg, leftLowerLeg, leftFoot;
  Ref<Object> rightUpperLeg, rightLowerLeg, rightFoot;

  explicit operator bool() const { return static_cast<bool>(hips); }
};

// The four limbs an IK goal can pin.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

}  // namespace platform
