// The chase camera with its fixed views: alone it chases by itself; on the
// gameplay scene's camera it steers the follow camera.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/VehicleCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/gameplay/GameplayFixture.h"

using platform::Engine;
using platform::Object;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs two frames. The one after the release lets the key be seen up, so that a second tap of the
// same key counts as a new press.
void Tap(Engine& engine, const char* key) {
  platform::Input::Of(engine).PressKey(key);
  engine.RunFrame(kFrame);
  platform::Input::Of(engine).ReleaseKey(key);
  engine.RunFrame(kFrame);
}

// A camera chasing a still "vehicle" at the origin that faces +Z, with two
// fixed views of its own.
struct LoneCamera : ::testing::Test {
  // Must stay the first member: the objects below are created from it, and members are initialised
  // in the order they are declared.
  Engine engine;
  Object& car = engine.CreateObject("Car");
  Object& cab = engine.CreateObject("CameraView Cab", &car.GetTransform());
  Object& top = engine.CreateObject("CameraView Top", &car.GetTransform());
  Object& cameraObject = engine.CreateObject("Camera");
  VehicleCamera* camera = nullptr;
  void SetUp() override {
    cab.GetTransform().SetLocalPosition({-0.3f, 1.2f, 0.2f});
    // Turned 80 degrees about X, the view looks almost straight down, far from the direction of
    // the chase, so turning toward it is plain to see.
    top.GetTransform().SetLocalPositionAndRotation({0, 12, -2},
                                                   glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0)));
    cameraObject.AddComponent<platform::Camera>();
    camera = cameraObject.AddComponent<VehicleCamera>();
    camera->target = &car;
    // The order sets the numbers: Switch 1 is the cab, 2 the top view, and 0 the chase.
    camera->cameraSwitchView = {&cab, &top};
    // Well away from where the chase ends up, in front of the car and to one side, so the camera
    // has to travel there.
    cameraObject.GetTransform().SetPosition({10, 5, 10});
  }
};

TEST_F(LoneCamera, KeyCCyclesThroughTheFixedViewsAndBackToTheChase) {
  engine.RunFrame(kFrame);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    Tap(engine, "C");
    seen.push_back(camera->Switch);
    if (camera->Switch == 1) {
      // Checked straight after the tap: the position must be the view's at once, while the
      // rotation is given time below.
      EXPECT_LT(glm::distance(cameraObject.GetTransform().Position(), cab.GetTransform().Position()), 1e-4f);
    }
    if (camera->Switch == 2) {
      EXPECT_LT(glm::distance(cameraObject.GetTransform().Position(), top.GetTransform().Position()), 1e-4f);
      // Two more seconds for the turn; the 0.999 then allows under 3 degrees of difference.
      engine.Simulate(2.0, kFrame);
      EXPECT_GT(glm::dot(cameraObject.GetTransform().Forward(), top.GetTransform().Forward()), 0.999f)
          << "it turns toward the view's rotation";
    }
  }
  // Two views and the chase make a round of three, so the third tap is back at 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
  camera->CameraSwitch();
  EXPECT_EQ(camera->Switch, 1) << "the HUD's button does what C does";
}

TEST_F(LoneCamera, TheChaseSettlesBehindAndAboveTheVehicleAndLAndKChangeItsSmoothing) {
  engine.Simulate(4.0, kFrame);
  // The chase looks at a point above the car's origin, and its distance is measured from there,
  // not from the ground.
  const glm::vec3 aim{0.0f, camera->height, 0.0f};
  const glm::vec3 at = cameraObject.GetTransform().Position();
  EXPECT_NEAR(glm::distance(at, aim), camera->distance, 1e-3f);
  EXPECT_LT(at.z, -4.0f) << "behind";
  // The forward vector has length 1, so its downward part is the sine of the pitch; the minus sign
  // makes looking down positive.
  const float pitch = glm::degrees(std::asin(-cameraObject.GetTransform().Forward().y));
  EXPECT_NEAR(pitch, camera->Angle, 0.5f) << "looking down on it by Angle";

  Tap(engine, "L");
  EXPECT_NEAR(camera->smooth, 0.4f, 1e-5f);
  Tap(engine, "K");
  Tap(engine, "K");
  // Each tap of K takes off a tenth: 0.4 less two tenths is 0.2.
  EXPECT_NEAR(camera->smooth, 0.2f, 1e-5f);
  EXPECT_EQ(camera->AdjustLineOfSight(aim, glm::vec3(0, 0, -1)), camera->distance) << "no occlusion test";
}

TEST(GameplayCamera, KeyCAndTheHudButtonPutTheFollowCameraOnTheVehiclesViewsWithTheirFieldOfView) {
  GameplayRun::Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  run.Seconds(4.0f);
  Object& mainCamera = *run.Find("MainCamera");
  auto& follow = *mainCamera.GetComponent<platform::FollowCamera>();
  auto& camera = *mainCamera.GetComponent<platform::Camera>();
  const auto& views = run.Vehicle().GetComponent<platform::VehicleController>()->cameraViews;
  ASSERT_GE(views.size(), 2u);
  // Noted before the first tap, since a view brings its own field of view and the chase must get
  // this one back.
  const float chaseFov = camera.fieldOfView;

  Tap(run.engine, "C");
  // Compares the objects themselves, so a different view at the same place would not pass.
  EXPECT_EQ(follow.fixedView.Get(), views[0].Get());
  ASSERT_TRUE(run.Click("CameraSwitch"));
  // The click is followed by a frame of its own before its effect is read.
  run.Frames(1);
  EXPECT_EQ(follow.fixedView.Get(), views[1].Get());
  EXPECT_FLOAT_EQ(camera.fieldOfView, views[1]->GetComponent<platform::Camera>()->fieldOfView);
  run.Seconds(1.0f);
  EXPECT_LT(glm::distance(mainCamera.GetTransform().Position(), views[1]->GetTransform().Position()), 1e-3f)
      << "it rides on the view";
  // One tap fewer than there are views. With three views and the second showing, the first tap
  // goes to the third and the next to the chase.
  for (size_t i = 1; i < views.size(); ++i) Tap(run.engine, "C");
  EXPECT_FALSE(follow.fixedView) << "back to the chase";
  EXPECT_FLOAT_EQ(camera.fieldOfView, chaseFov);
}

}  // namespace
