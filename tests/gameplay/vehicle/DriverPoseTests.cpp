// The driver in the cab: both hands pinned to the steering wheel, which turns
// with the steering; the body breathes and looks about, the feet stay put.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/AnimatorIK.h"
#include "gameplay/SteeringWheelTurn.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/audio/EngineSoundSynth.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleAudioModel.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Angles.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/content/ContentTestSupport.h"

using platform::Engine;
using platform::Object;

namespace {

// Measures how the driver, steering wheel, camera and engine sound follow a shipped vehicle. The
// tests take a baseline, press a key through Input, let the run go on and compare. Hands pairs the
// driver's hand bones with the targets they should reach, while InVehicle takes the vehicle's own
// motion out of a position. Hands holds references into the vehicle, so it reads the current pose
// at each call and must not outlive the engine that owns it. The last two tests set visualsSkipped
// and expect the visible and audible parts to rest while the driving goes on.
struct Hands {
  const AnimatorIK& ik;
  const platform::Animator& animator;
  // World distance from the hand bone to its target, worked out afresh at each call, so one Hands
  // serves both before and after a step.
  float LeftGap() const {
    return glm::distance(animator.rig.leftHand->GetTransform().Position(),
                         ik.leftHandkIK->GetTransform().Position());
  }
  float RightGap() const {
    return glm::distance(animator.rig.rightHand->GetTransform().Position(),
                         ik.rightHandkIK->GetTransform().Position());
  }
};

// The vehicle must have a child named Driver carrying both components, as the results are
// dereferenced unchecked.
Hands HandsOf(Object& vehicle) {
  Object& driver = *vehicle.FindChild("Driver");
  return {*driver.GetComponent<AnimatorIK>(), *driver.GetComponent<platform::Animator>()};
}

// In the vehicle's own space a bone that rides along unmoved keeps the same coordinates, however
// far the vehicle has driven or turned.
glm::vec3 InVehicle(Object& vehicle, const platform::Ref<Object>& bone) {
  return vehicle.GetTransform().InverseTransformPoint(bone->GetTransform().Position());
}

TEST_F(ShippedContent, EveryVehicleSeatsADriverWithBothHandsOnTheWheelAndACabinView) {
  const auto templates = LoadVehicleTemplates();
  ASSERT_FALSE(templates.empty());
  for (const auto& vehicleTemplate : templates) {
    Engine engine;
    Object& vehicle = vehicleTemplate.Instantiate(engine);
    // Some time has to pass before the gaps are read, since the hands are brought to their targets
    // as the engine runs.
    engine.Simulate(0.1);
    const Hands hands = HandsOf(vehicle);
    EXPECT_TRUE(hands.animator.ikPass);
    EXPECT_TRUE(hands.animator.rig.head && hands.animator.rig.leftFoot && hands.animator.rig.rightUpperArm)
        << "a whole skeleton";
    EXPECT_LT(hands.LeftGap(), 0.01f) << vehicleTemplate.name;
    EXPECT_LT(hands.RightGap(), 0.01f) << vehicleTemplate.name;
    // Being children of the wheel, the targets are carried round with it, and the hands only have
    // to follow them.
    EXPECT_TRUE(
        hands.ik.leftHandkIK->GetTransform().IsChildOf(vehicle.FindChild("Steering Wheel")->GetTransform()))
        << "the targets sit on the wheel";
    const auto& views = vehicle.GetComponent<platform::VehicleController>()->cameraViews;
    // Calling back() on an empty list is undefined, so the test stops here if there are no views.
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back()->Name(), "CameraView Cabin");
    const glm::vec3 toWheel = vehicle.FindChild("Steering Wheel")->GetTransform().Position() -
                              views.back()->GetTransform().Position();
    // Both vectors have unit length, so 0.99 allows about 8 degrees between the line of sight and
    // the wheel.
    EXPECT_GT(glm::dot(glm::normalize(toWheel), views.back()->GetTransform().Forward()), 0.99f)
        << "the cabin view looks at the wheel";
  }
}

TEST(DriverPose, TheHandsFollowTheWheelAsItTurnsAndTheFeetAndHeadAreTheBodyClips) {
  GameplayRun::Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  run.Seconds(4.0f);
  Object& vehicle = run.Vehicle();
  const Hands hands = HandsOf(vehicle);
  const auto& wheel = *vehicle.FindChild("Steering Wheel")->GetComponent<SteeringWheelTurn>();
  // These baselines are copies taken before the key goes down; references would change along with
  // the pose.
  const glm::vec3 leftFoot = InVehicle(vehicle, hands.animator.rig.leftFoot);
  const glm::vec3 leftHandBefore = InVehicle(vehicle, hands.ik.leftHandkIK);
  // The local rotation leaves out the vehicle's turning, which would otherwise count as the head
  // moving.
  const glm::quat head = hands.animator.rig.head->GetTransform().LocalRotation();

  platform::Input::Of(run.engine).PressKey("D");
  run.Seconds(1.0f);
  EXPECT_GT(vehicle.GetComponent<platform::VehicleController>()->SteerAngle(), 5.0f);
  EXPECT_GT(wheel.TurnDegrees(), 15.0f) << "the wheel turns right with the road wheels";
  // Clockwise as the driver sees it: the rim's top goes to the driver's right.
  const platform::Transform& rim = wheel.GetTransform();
  // With the rim's top level across the cab at rest, its share along the vehicle's right is the
  // sine of the turn: 0.2 is about 11.5 degrees, less than the 15 already asked for above.
  EXPECT_GT(glm::dot(rim.Rotation() * glm::vec3(0, 0, 1), vehicle.GetTransform().Right()), 0.2f);
  // Shows that the targets really travelled; otherwise the small gaps below would also fit a wheel
  // that stood still.
  EXPECT_GT(glm::distance(InVehicle(vehicle, hands.ik.leftHandkIK), leftHandBefore), 0.05f);
  EXPECT_LT(hands.LeftGap(), 0.01f) << "still on the rim";
  EXPECT_LT(hands.RightGap(), 0.01f);
  EXPECT_LT(glm::distance(InVehicle(vehicle, hands.animator.rig.leftFoot), leftFoot), 1e-3f)
      << "feet stay put";
  EXPECT_GT(DegreesBetween(head, hands.animator.rig.head->GetTransform().LocalRotation()), 0.5f)
      << "the head looks about";
  platform::Input::Of(run.engine).ReleaseKey("D");

  // A target moved by hand (toward the driver, off the rim) is reached in the same frame.
  hands.ik.rightHandkIK->GetTransform().SetLocalPosition(
      hands.ik.rightHandkIK->GetTransform().LocalPosition() + glm::vec3(0.0f, 0.06f, 0.0f));
  // One frame only: a hand that lagged a frame behind its target would still be off by the shift
  // just made, well over the 1 cm allowed.
  run.Frames(1);
  EXPECT_LT(hands.RightGap(), 0.01f);
}

// Headless, nobody sees the frames: the driver, the cab's steering wheel and
// the road wheels' meshes stay as they are while the vehicle steers.
TEST(DriverPose, NothingIsPosedOrTurnedWhenNobodySeesTheFrames) {
  GameplayRun::Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  // Set before the first frame runs, so that no earlier frame has posed or turned anything.
  run.engine.device.visualsSkipped = true;
  run.Seconds(4.0f);
  Object& vehicle = run.Vehicle();
  const Hands hands = HandsOf(vehicle);
  const auto& wheel = *vehicle.FindChild("Steering Wheel")->GetComponent<SteeringWheelTurn>();
  auto* controller = vehicle.GetComponent<platform::VehicleController>();
  ASSERT_FALSE(controller->wheels.empty());
  // A reference, so it shows the wheel's current state later on, while the rotations below are
  // copies to compare it with.
  const platform::Transform& roadWheel = controller->wheels.front().visual->GetTransform();
  const glm::quat head = hands.animator.rig.head->GetTransform().LocalRotation();
  const glm::quat roadWheelTurn = roadWheel.LocalRotation();
  const glm::quat rim = wheel.GetTransform().LocalRotation();

  platform::Input::Of(run.engine).PressKey("D");
  run.Seconds(1.0f);
  // Without real steering, the unchanged poses below would prove nothing.
  EXPECT_GT(controller->SteerAngle(), 5.0f) << "the vehicle itself steers";
  EXPECT_EQ(wheel.TurnDegrees(), 0.0f);
  EXPECT_LT(DegreesBetween(rim, wheel.GetTransform().LocalRotation()), 1e-3f);
  EXPECT_LT(DegreesBetween(roadWheelTurn, roadWheel.LocalRotation()), 1e-3f);
  EXPECT_LT(DegreesBetween(head, hands.animator.rig.head->GetTransform().LocalRotation()), 1e-3f);
  platform::Input::Of(run.engine).ReleaseKey("D");
}

// Nor does anyone hear a headless run: the follow camera stays where it
// was put and the engine's revs and gears are not worked out for its
// sound. In a window both follow the drive.
TEST(DriverPose, TheCameraAndTheEngineSoundRestOnlyWhenNobodySeesOrHearsTheRun) {
  // The run in a window is the control: it shows that the same drive does move the camera and
  // raise the revs when visuals are not skipped.
  for (const bool skipped : {true, false}) {
    SCOPED_TRACE(skipped ? "headless" : "in a window");
    GameplayRun::Options options;
    options.shippedVehicles = true;
    GameplayRun run(options);
    run.engine.device.visualsSkipped = skipped;
    run.Seconds(4.0f);
    Object& vehicle = run.Vehicle();
    const platform::Transform& camera = run.Find("MainCamera")->GetTransform();
    const auto& audio = *vehicle.GetComponent<platform::VehicleAudioModel>();
    const auto& synth = *vehicle.FindChild("Engine")->GetComponent<platform::EngineSoundSynth>();
    // Position and revs are copied before the throttle is pressed, since camera and audio go on
    // changing with the run.
    const glm::vec3 cameraBefore = camera.Position();
    const float rpmBefore = audio.EngineRpm();

    platform::Input::Of(run.engine).PressKey("W");
    run.Seconds(2.0f);
    platform::Input::Of(run.engine).ReleaseKey("W");
    // Checked in both runs, because skipping the visuals must not change that the vehicle drives.
    EXPECT_GT(vehicle.GetComponent<platform::VehicleController>()->ForwardSpeed(), 3.0f)
        << "the vehicle itself drives";
    const float cameraMoved = glm::distance(camera.Position(), cameraBefore);
    if (skipped) {
      // Exact equality is meant: a camera that nobody updates keeps the very same position, with
      // no rounding to allow for.
      EXPECT_EQ(cameraMoved, 0.0f);
      EXPECT_EQ(audio.EngineRpm(), rpmBefore);
      EXPECT_EQ(synth.speed, 0.0f) << "never fed";
    } else {
      EXPECT_GT(cameraMoved, 3.0f);
      EXPECT_GT(audio.EngineRpm(), rpmBefore + 500.0f);
      // No frame runs between the last step and this line, so the speed handed to the synth and
      // the controller's own must be the same value.
      EXPECT_EQ(synth.speed, vehicle.GetComponent<platform::VehicleController>()->ForwardSpeed());
    }
  }
}

}  // namespace
