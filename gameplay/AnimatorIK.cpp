/*
 * Start looks the animator up once, and each IK pass then hands it the current position and
 * rotation of both targets as hand goals.
 */
#include "gameplay/AnimatorIK.h"

#include "platform/animation/Animator.h"

using platform::AvatarIKGoal;

void AnimatorIK::Start() { animator = GetObject().GetComponent<platform::Animator>(); }

void AnimatorIK::OnAnimatorIK(int) {
  platform::Animator* a = animator.Get();
  // An object without an animator gets no hand goals, and the pass ends here.
  if (!a) return;
  a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
  a->SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.0f);
  a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
  a->SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
  // Each target is checked on its own, so an empty one skips only its hand's goal; the weights
  // above are set either way.
  if (const platform::Object* left = leftHandkIK.Get()) {
    a->SetIKPosition(AvatarIKGoal::LeftHand, left->GetTransform().Position());
    a->SetIKRotation(AvatarIKGoal::LeftHand, left->GetTransform().Rotation());
  }
  if (const platform::Object* right = rightHandkIK.Get()) {
    a->SetIKPosition(AvatarIKGoal::RightHand, right->GetTransform().Position());
    a->SetIKRotation(AvatarIKGoal::RightHand, right->GetTransform().Rotation());
  }
}
