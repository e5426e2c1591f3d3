// The driving input on the real vehicle: what each platform's controls ask
// for at a standstill and on the move, the gear lever and its back mirror.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/DriveInput.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "tests/gameplay/vehicle/TestCar.h"

using Platform = platform::Device::Platform;

namespace {

// The test car with a driving input pointed at it and a back mirror.
struct DrivenCar : TestCar {
  // Both pointers refer to objects owned by the test car's engine.
  DriveInput* input = nullptr;
  platform::Object* mirror = nullptr;

  explicit DrivenCar(Platform platform) {
    engine.device.runningPlatform = platform;
    mirror = &engine.CreateObject("Back Mirror", &root->GetTransform());
    // Hidden at first, so a mirror seen later must have been switched on by the driving input.
    mirror->SetActive(false);
    car->backMirror = mirror;
    input = engine.CreateObject("VehicleInput").AddComponent<DriveInput>();
    input->target = car;
    Seconds(0.5f);  // settled on its springs
  }
  // Replaces the whole velocity, sideways and vertical parts included; a negative speed rolls the
  // car backwards.
  void Roll(float forwardSpeed) { body->SetVelocity(Pose().Forward() * forwardSpeed); }
  void Axis(float vertical) { platform::Input::Of(engine).SetAnalogAxis("Vertical", vertical); }
};

enum class Motion { Forwards, Backwards, Stays, Unchecked };

TEST(DriveInputOnTheVehicle, EachPlatformTurnsItsControlsIntoPedals) {
  struct Case {
    const char* name;
    Platform platform;
    bool continuous;           // false: the gear lever picks the direction
    bool leverReverse;         // the lever's position, when it counts
    float rolling;             // forward speed at the start, m/s
    float axis;                // "Vertical"
    int race, brake;           // the on-screen pedals
    float throttle, brakeOut;  // what reaches the vehicle
    Motion motion;             // over the next two seconds
  };
  // Throttle carries the direction, with -1 as full reverse, and the brake is separate. Race while
  // rolling back at 2 m/s gives throttle 0 and brake 1, but at 0.05 m/s it already gives throttle
  // 1. The axis has a dead zone that includes 0.1 itself, and beyond it the value passes through
  // unscaled: 0.11 arrives as 0.11.
  const Case cases[] = {
      {"phone: brake held at a standstill backs up", Platform::Phone, true, false, 0.0f, 0, 0, 1, -1, 0,
       Motion::Backwards},
      {"phone: race while rolling back brakes first", Platform::Phone, true, false, -2.0f, 0, 1, 0, 0, 1,
       Motion::Unchecked},
      {"phone: race while creeping back drives", Platform::Phone, true, false, -0.05f, 0, 1, 0, 1, 0,
       Motion::Forwards},
      {"phone: brake while rolling forwards brakes", Platform::Phone, true, false, 5.0f, 0, 0, 1, 0, 1,
       Motion::Unchecked},
      {"desktop: forward axis at 0.1 does nothing", Platform::Desktop, true, false, 0.0f, 0.1f, 0, 0, 0, 0,
       Motion::Stays},
      {"desktop: back axis at 0.1 does nothing", Platform::Desktop, true, false, 0.0f, -0.1f, 0, 0, 0, 0,
       Motion::Stays},
      {"desktop: forward axis just past 0.1 drives", Platform::Desktop, true, false, 0.0f, 0.11f, 0, 0, 0.11f,
       0, Motion::Forwards},
      {"desktop: back axis while rolling brakes", Platform::Desktop, true, false, 5.0f, -1, 0, 0, 0, 1,
       Motion::Unchecked},
      {"lever in reverse: race backs up", Platform::Phone, false, true, 0.0f, 0, 1, 0, -1, 0,
       Motion::Backwards},
      {"lever forward: race drives", Platform::Phone, false, false, 0.0f, 0, 1, 0, 1, 0, Motion::Forwards},
      {"desktop ignores the on-screen pedals", Platform::Desktop, true, false, 0.0f, 0, 1, 0, 0, 0,
       Motion::Stays},
      {"phone ignores the axes", Platform::Phone, true, false, 0.0f, 1, 0, 0, 0, 0, Motion::Stays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrivenCar t(c.platform);
    t.input->continuousForwardAndReverse = c.continuous;
    t.input->reverse = c.leverReverse;
    t.input->race = c.race;
    t.input->brake = c.brake;
    t.Axis(c.axis);
    // Set last, right before the step, so that the input decides on this speed before drag or
    // braking has changed it.
    if (c.rolling != 0.0f) t.Roll(c.rolling);
    // One step is enough to carry the controls to the vehicle, and checking now catches the first
    // decision, before braking can turn into driving.
    t.Steps(1);
    EXPECT_FLOAT_EQ(t.car->ThrottleInput(), c.throttle);
    EXPECT_FLOAT_EQ(t.car->BrakeInput(), c.brakeOut);
    // The mirror follows the lever, not the motion: the first case backs up with throttle -1 yet
    // shows no mirror, because its lever does not count.
    EXPECT_EQ(t.mirror->ActiveSelf(), !c.continuous && c.leverReverse) << "the mirror shows reverse";

    // Distance is measured along world z, with positive taken as forwards, so this relies on the
    // car facing that way. The controls stay held for the two seconds.
    const float startZ = t.Pose().Position().z;
    t.Seconds(2.0f);
    const float moved = t.Pose().Position().z - startZ;
    switch (c.motion) {
      case Motion::Forwards:
        EXPECT_GT(moved, 0.1f);
        break;
      case Motion::Backwards:
        EXPECT_LT(moved, -0.1f);
        break;
      case Motion::Stays:
        EXPECT_NEAR(moved, 0.0f, 0.01f);
        break;
      // These cases start at 5 or -2 m/s, so the distance covered would say more about the initial
      // roll than about the pedals.
      case Motion::Unchecked:
        break;
    }
  }
}

TEST(DriveInputOnTheVehicle, KeyMFlipsTheGearLever) {
  DrivenCar t(Platform::Phone);
  t.input->continuousForwardAndReverse = false;
  auto* lever = t.engine.CreateObject("Gear Lever").AddComponent<platform::Scrollbar>();
  // The test connects the lever to the input itself: a change of the lever's value calls
  // GearBox(). The lambda holds `t` by reference, which outlives the lever because the lever
  // belongs to its engine.
  lever->onValueChanged.push_back([&](float) { t.input->GearBox(); });
  auto* handle = t.engine.CreateObject("Handle").AddComponent<platform::Image>();
  t.input->gearScrollbar = lever;
  t.input->handleImage = handle;
  // Race stays pressed throughout, so the sign of the throttle shows which gear is in.
  t.input->race = 1;

  struct Flip {
    bool reverse;
    const char* sprite;
  };
  // The lever starts forward, so the first press must select reverse and the second must bring it
  // back.
  for (const Flip& expected : {Flip{true, "lever_reverse"}, Flip{false, "lever_forward"}}) {
    SCOPED_TRACE(expected.sprite);
    // The key is held for exactly one step and then released, which makes the next round a new
    // press and not a continued one.
    platform::Input::Of(t.engine).PressKey("M");
    t.Steps(1);
    platform::Input::Of(t.engine).ReleaseKey("M");
    EXPECT_EQ(t.input->reverse, expected.reverse);
    EXPECT_EQ(handle->sprite, expected.sprite);
    // The gear and the handle's picture are checked after the step with the key down, the mirror
    // and the throttle one step later.
    t.Steps(1);  // the next step drives with it
    EXPECT_EQ(t.mirror->ActiveSelf(), expected.reverse);
    EXPECT_FLOAT_EQ(t.car->ThrottleInput(), expected.reverse ? -1.0f : 1.0f);
  }
}

}  // namespace
