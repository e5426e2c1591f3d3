// The HUD's drive controls: touch (or the keyboard mirror) presses them, and on
// a phone they drive the vehicle through the driving input.
#include <gtest/gtest.h>

#include <cmath>

#include "GameplayFixture.h"
#include "gameplay/DriveInput.h"
#include "platform/input/Input.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

using Options = GameplayRun::Options;

namespace {

platform::DriveButton& Button(GameplayRun& run, const char* name) {
  return *run.Find(name)->GetComponent<platform::DriveButton>();
}

TEST(HudControls, OnAPhoneTheGasPedalDrivesAndTheSteeringButtonsTurn) {
  Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  run.engine.device.runningPlatform = platform::Device::Platform::Phone;
  run.Seconds(4.5f);
  Button(run, "RacePedal").pressed = true;
  Button(run, "SteerRight").pressed = true;
  run.Frames(2);
  const DriveInput& input = *run.Game().vehicleInput;
  EXPECT_EQ(input.race, 1);
  EXPECT_EQ(input.steer, 1.0f);
  EXPECT_EQ(input.lastInputs.throttle, 1.0f);
  run.Seconds(1.5f);
  EXPECT_GT(run.Vehicle().GetComponent<platform::VehicleController>()->ForwardSpeed(), 2.0f);
  Button(run, "RacePedal").pressed = false;
  Button(run, "SteerRight").pressed = false;
  run.Frames(2);
  EXPECT_EQ(input.race, 0);
  EXPECT_EQ(input.steer, 0.0f);
}

TEST(HudControls, OnAPhoneTheGearLeverSelectsReverseByTapOrByKeyM) {
  Options options;
  options.shippedVehicles = true;
  options.phone = true;
  GameplayRun run(options);
  run.Seconds(4.5f);
  const DriveInput& input = *run.Game().vehicleInput;
  ASSERT_FALSE(input.continuousForwardAndReverse) << "phones reverse with the lever";
  const platform::Image& handle = *run.Find("GearHandle")->GetComponent<platform::Image>();
  EXPECT_EQ(handle.sprite, "lever_forward");

  ASSERT_TRUE(run.Click("GearBox"));
  EXPECT_TRUE(input.reverse);
  EXPECT_EQ(handle.sprite, "lever_reverse");
  Button(run, "RacePedal").pressed = true;
  run.Seconds(1.5f);
  auto* car = run.Vehicle().GetComponent<platform::VehicleController>();
  EXPECT_LT(car->ForwardSpeed(), -1.0f) << "the gas pedal drives backwards in reverse";
  ASSERT_TRUE(car->backMirror) << "every shipped vehicle has a back mirror";
  EXPECT_TRUE(car->backMirror->ActiveSelf()) << "shown while reverse is selected";
  Button(run, "RacePedal").pressed = false;

  platform::Input::Of(run.engine).PressKey("M");
  run.Frames(1);
  platform::Input::Of(run.engine).ReleaseKey("M");
  EXPECT_FALSE(input.reverse);
  EXPECT_EQ(handle.sprite, "lever_forward");
  run.Frames(2);
  EXPECT_FALSE(car->backMirror->ActiveSelf());
}

TEST(HudControls, OnADesktopTheKeysPressTheButtonsButTheAxesDrive) {
  Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  run.Seconds(4.5f);
  platform::Input& keys = platform::Input::Of(run.engine);
  keys.PressKey("W");
  run.Frames(2);
  EXPECT_TRUE(Button(run, "RacePedal").pressed) << "the pedal shows the key";
  EXPECT_EQ(run.Game().vehicleInput->lastInputs.throttle, 1.0f) << "from the Vertical axis";
  keys.ReleaseKey("W");
  run.Frames(2);
  EXPECT_FALSE(Button(run, "RacePedal").pressed);
  // A pedal pressed by touch on a desktop leaves the vehicle alone.
  Button(run, "RacePedal").pressed = true;
  run.Frames(2);
  EXPECT_EQ(run.Game().vehicleInput->lastInputs.throttle, 0.0f);
}

}  // namespace


namespace {

// The steering flags are global: every case puts them back.
struct SchemeGuard {
  ~SchemeGuard() {
    platform::SteeringScheme::useTilt = false;
    platform::SteeringScheme::useSteeringWheel = false;
  }
};

TEST(HudControls, TheSteeringSchemeChoosesTheControlsAndWhereSteeringComesFrom) {
  struct Case {
    const char* name;
    bool tilt, wheel;
    bool buttonsShown, wheelShown;
  };
  const Case cases[] = {
      {"buttons", false, false, true, false},
      {"tilt", true, false, false, false},
      {"wheel", false, true, false, true},
  };
  for (const Case& c : cases) {
    SchemeGuard guard;
    platform::SteeringScheme::useTilt = c.tilt;
    platform::SteeringScheme::useSteeringWheel = c.wheel;
    Options options;
    options.shippedVehicles = true;
    GameplayRun run(options);
    run.engine.device.runningPlatform = platform::Device::Platform::Phone;
    run.Seconds(4.5f);
    EXPECT_EQ(run.Find("SteerLeft")->ActiveSelf(), c.buttonsShown) << c.name;
    EXPECT_EQ(run.Find("SteeringWheel")->ActiveSelf(), c.wheelShown) << c.name;

    Button(run, "SteerRight").pressed = true;
    platform::Input::Of(run.engine).SetAnalogAxis("Tilt", -0.5f);
    auto* wheel = run.Find("SteeringWheel")->GetComponent<platform::Slider>();
    wheel->PointerDown();
    wheel->SetValue(0.75f);
    run.Frames(1);
    const float expected = c.tilt ? -0.5f : c.wheel ? 0.75f : 1.0f;
    EXPECT_FLOAT_EQ(run.Game().vehicleInput->steer, expected) << c.name;
    if (c.wheel) {
      wheel->PointerUp();
      run.Seconds(0.5f);
      EXPECT_FLOAT_EQ(wheel->Value(), 0.0f) << "a let-go wheel turns back to the middle";
    }
  }
}

TEST(HudControls, DraggingOverTheViewOrbitsTheCameraUntilLetGo) {
  GameplayRun run(Options{});
  run.Seconds(4.5f);
  auto* drag = run.Find("CameraDragArea")->GetComponent<platform::DragArea>();
  platform::FollowCamera& camera = *run.Game().followCamera;
  drag->Begin();
  drag->Drag({100, 0});
  EXPECT_FLOAT_EQ(camera.OrbitYawDegrees(), 30.0f);
  run.Seconds(1.0f);
  EXPECT_FLOAT_EQ(camera.OrbitYawDegrees(), 30.0f) << "held while the pointer is down";
  drag->End();
  run.Seconds(2.0f);
  EXPECT_LT(std::fabs(camera.OrbitYawDegrees()), 2.0f) << "eases back behind the vehicle";
}

}  // namespace
