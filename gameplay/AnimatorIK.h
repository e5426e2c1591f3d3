#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

// Pins both hands of a figure to two targets (the steering wheel's rim, where
// a driver holds it) on every IK pass of the figure's animator, at full
// weight: the hands sit on the targets whatever the body clip does, and
// follow them in the same frame. Feet and head are the body clip's.
class AnimatorIK : public platform::Component {
 public:
  platform::Ref<platform::Object> leftHandkIK;  // where the left hand goes, position and rotation
  platform::Ref<platform::Object> rightHandkIK;
  platform::Ref<platform::Animator> animator;  // found on its own object at start-up

  void Start() override;
  void OnAnimatorIK(int layer) override;
};
