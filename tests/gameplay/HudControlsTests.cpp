// The HUD's drive controls: touch (or the keyboard mirror) presses them, and on
// a phone they drive the vehicle through the driving input.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/DriveInput.h"
#include "platform/input/Input.h"
#include "platform/vehicle/DriveButton.h"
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
