// The animator's own motion: pose blends driven by a boolean or by the clip,
// two-bone IK, and the IK pass that asks the figure's components for goals.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/TwoBoneIK.h"
#include "platform/core/Engine.h"
#include "support/Angles.h"

using platform::AvatarIKGoal;
using platform::Engine;
using platform::Object;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An arm hanging down from a shoulder at the origin: upper 0.3, lower 0.3.
struct Arm {
  Engine engine;
  Object& shoulder = engine.CreateObject("Shoulder");
  Object& elbow = engine.CreateObject("Elbow", &shoulder.GetTransform());
  Object& hand = engine.CreateObject("Hand", &elbow.GetTransform());
  Arm() {
    // Each bone is the length of its child's local offset, so the hand starts at (0, -0.6, 0) and
    // the reach is 0.6.
    elbow.GetTransform().SetLocalPosition({0, -0.3f, 0});
    hand.GetTransform().SetLocalPosition({0, -0.3f, 0});
  }
  void Solve(const glm::vec3& target, const glm::vec3& hint, float weight = 1.0f) {
    platform::SolveTwoBoneIK(shoulder.GetTransform(), elbow.GetTransform(), hand.GetTransform(), target, hint,
                             weight);
  }
  glm::vec3 HandAt() const { return hand.GetTransform().Position(); }
  glm::vec3 ElbowAt() const { return elbow.GetTransform().Position(); }
};

TEST(TwoBoneIK, TheHandReachesWhatItCanAndBendsTowardTheHint) {
  struct Case {
    glm::vec3 target, hint;
  };
  // All targets lie within the reach of 0.6. The third, at 0.59, leaves the elbow only about 0.055
  // off the line: the square root of 0.3 squared less 0.295 squared.
  const Case cases[] = {
      {{0.3f, -0.2f, 0.25f}, {0, -1, 0}},
      {{-0.1f, 0.1f, 0.4f}, {-1, -1, 0}},
      {{0.0f, -0.59f, 0.0f}, {0, 0, 1}},  // almost straight down
      {{0.2f, 0.2f, -0.2f}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    Arm arm;
    arm.Solve(c.target, c.hint);
    EXPECT_LT(glm::distance(arm.HandAt(), c.target), 1e-3f)
        << c.target.x << " " << c.target.y << " " << c.target.z;
    // The solver may only turn the joints. A hand pulled onto its target by moving the elbow would
    // pass the distance check but fail here.
    EXPECT_NEAR(glm::distance(arm.ElbowAt(), glm::vec3(0.0f)), 0.3f, 1e-4f) << "bones keep their length";
    // The elbow leaves the line shoulder-hand on the hint's side.
    const glm::vec3 along = glm::normalize(c.target);
    // Takes away the part along the line, leaving the elbow's sideways offset. The hint is treated
    // alike, and a positive dot product means that both point to the same side.
    const glm::vec3 off = arm.ElbowAt() - along * glm::dot(arm.ElbowAt(), along);
    EXPECT_GT(glm::dot(off, c.hint - along * glm::dot(c.hint, along)), 0.0f);
  }
}

TEST(TwoBoneIK, BeyondReachTheArmStretchesTowardTheTargetAndWeightBlends) {
  Arm arm;
  arm.Solve({0.0f, 0.0f, 2.0f}, {0, -1, 0});
  // The target is 2 away, so the hand stops at 0.6, the sum of both bones, nearly straight toward
  // it.
  EXPECT_NEAR(arm.HandAt().z, 0.6f, 2e-3f);
  EXPECT_NEAR(arm.HandAt().y, 0.0f, 2e-2f);

  Arm still, half;
  still.Solve({0.3f, 0.0f, 0.3f}, {0, -1, 0}, 0.0f);
  EXPECT_LT(glm::distance(still.HandAt(), glm::vec3(0, -0.6f, 0)), 1e-5f) << "weight 0 leaves the pose";
  half.Solve({0.3f, 0.0f, 0.3f}, {0, -1, 0}, 0.5f);
  const float fromRest = glm::distance(half.HandAt(), glm::vec3(0, -0.6f, 0));
  const float fromTarget = glm::distance(half.HandAt(), glm::vec3(0.3f, 0.0f, 0.3f));
  // Only asks that half weight lands clearly between rest and target, without fixing the path of
  // the blend.
  EXPECT_GT(fromRest, 0.05f);
  EXPECT_GT(fromTarget, 0.05f);
}

TEST(PoseBlend, ABooleanEasesTheNodeBetweenItsPosesAndTheClipDrivesTheRest) {
  Engine engine;
  Object& gate = engine.CreateObject("Gate");
  Object& arm = engine.CreateObject("Arm", &gate.GetTransform());
  Object& flap = engine.CreateObject("Flap", &gate.GetTransform());
  const glm::quat up = glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1));
  auto* animator = gate.AddComponent<platform::Animator>();
  animator->clipLength = 1.0f;
  // glm's constructor takes w first, so {1, 0, 0, 0} is no turn. The named boolean picks the pose.
  animator->poseBlends.push_back({&arm, {1, 0, 0, 0}, up, "open", 1.0f});
  // An empty name ties the blend to the clip's own time, so no SetBool is needed.
  animator->poseBlends.push_back({&flap, {1, 0, 0, 0}, up, "", 1.0f});
  engine.Simulate(0.5, kFrame);
  EXPECT_LT(DegreesBetween(arm.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f)
      << "closed until asked";
  // 0.5 s of a 1 s clip gives half of 80 degrees. The tolerance of 3 covers about two frames at
  // 1.33 degrees each.
  EXPECT_NEAR(DegreesBetween(flap.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 40.0f, 3.0f)
      << "half the clip";

  animator->SetBool("open", true);
  engine.Simulate(0.5, kFrame);
  const float halfway = DegreesBetween(arm.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
  // A wide band round 40 degrees, which shows that the node eases and doesn't jump while leaving
  // the curve open.
  EXPECT_GT(halfway, 20.0f);
  EXPECT_LT(halfway, 60.0f);
  // 1.1 s since the switch, a little more than the blend's length of 1, so the pose has to be
  // reached.
  engine.Simulate(0.6, kFrame);
  EXPECT_LT(DegreesBetween(arm.GetTransform().LocalRotation(), up), 0.01f);
  animator->SetBool("open", false);
  engine.Simulate(1.1, kFrame);
  EXPECT_LT(DegreesBetween(arm.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

// Sets the left hand's goal from a target node on every IK pass.
class PinLeftHand : public platform::Component {
 public:
  // Has to be set before the first pass, and the object needs an Animator beside this component,
  // as both are used without a check.
  platform::Ref<Object> target;
  int passes = 0;
  void OnAnimatorIK(int) override {
    ++passes;
    auto* animator = GetObject().GetComponent<platform::Animator>();
    // Weight and position are given afresh on every pass, so a moved target is followed at once.
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, target->GetTransform().Position());
  }
};

TEST(AnimatorIK, TheIKPassAsksForGoalsAfterTheBodyClipAndOnlyWhenSwitchedOn) {
  Engine engine;
  Object& figure = engine.CreateObject("Figure");
  Object& hips = engine.CreateObject("Hips", &figure.GetTransform());
  Object& shoulder = engine.CreateObject("Shoulder", &hips.GetTransform());
  Object& elbow = engine.CreateObject("Elbow", &shoulder.GetTransform());
  Object& hand = engine.CreateObject("Hand", &elbow.GetTransform());
  shoulder.GetTransform().SetLocalPosition({-0.2f, 0.5f, 0});
  elbow.GetTransform().SetLocalPosition({0, -0.3f, 0});
  hand.GetTransform().SetLocalPosition({0, -0.3f, 0});
  Object& target = engine.CreateObject("Target");
  // About 0.42 from the shoulder at (-0.2, 0.5, 0), within the arm's reach of 0.6. The later
  // target is 0.55 away and can be reached too.
  target.GetTransform().SetPosition({-0.25f, 0.4f, 0.4f});

  auto* animator = figure.AddComponent<platform::Animator>();
  animator->rig.hips = &hips;
  animator->rig.leftUpperArm = &shoulder;
  animator->rig.leftLowerArm = &elbow;
  animator->rig.leftHand = &hand;
  auto* pin = figure.AddComponent<PinLeftHand>();
  pin->target = &target;
  engine.RunFrame(kFrame);
  EXPECT_EQ(pin->passes, 0) << "no IK pass until it is switched on";
  // Makes sure that the hand doesn't already rest on the target, or the check after the switch
  // would prove nothing.
  EXPECT_GT(glm::distance(hand.GetTransform().Position(), target.GetTransform().Position()), 0.1f);

  animator->ikPass = true;
  engine.RunFrame(kFrame);
  // One frame asks once, so the goals are set a single time per frame.
  EXPECT_EQ(pin->passes, 1);
  EXPECT_LT(glm::distance(hand.GetTransform().Position(), target.GetTransform().Position()), 1e-3f);
  // The body clip restores the rest pose first, so the hand follows a moved
  // target from where the clip has it, frame after frame.
  target.GetTransform().SetPosition({-0.1f, 0.2f, 0.45f});
  engine.RunFrame(kFrame);
  EXPECT_LT(glm::distance(hand.GetTransform().Position(), target.GetTransform().Position()), 1e-3f);
}

}  // namespace
