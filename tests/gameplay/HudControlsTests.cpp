// The HUD's drive controls: touch (or the keyboard mirror) presses them, and on
// a phone they drive the vehicle through the driving input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameplayFixture.h"
#include "gameplay/DriveInput.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

using Options = GameplayRun::Options;

namespace {

// Looks up a drive control by object name and returns its live component, so a test can set
// `pressed` directly and read it back later. Neither the object nor the component is checked for
// null, so the name must exist in the scene.
platform::DriveButton& Button(GameplayRun& run, const char* name) {
  return *run.Find(name)->GetComponent<platform::DriveButton>();
}

TEST(HudControls, OnAPhoneTheGasPedalDrivesAndTheSteeringButtonsTurn) {
  Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  // Set once the run exists, so `options.phone` stays false here: the scene is built as for a
  // desktop and only the device reports a phone while the frames run.
  run.engine.device.runningPlatform = platform::Device::Platform::Phone;
  // 4.5 s is 270 frames of 1/60 s, enough for the countdown to get through "3", "2", "1" and "Go"
  // before the controls are tried.
  run.Seconds(4.5f);
  Button(run, "RacePedal").pressed = true;
  Button(run, "SteerRight").pressed = true;
  // `pressed` is only a flag on the button. Frames have to run before the driving input reflects
  // it.
  run.Frames(2);
  // A reference, not a copy: the checks after later frames read the input's current values through
  // it.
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

// The speedometer reads the vehicle's speed in whole km/h, backwards too,
// through its translated label, and shows 0 at rest.
TEST(HudControls, TheSpeedometerShowsTheVehiclesSpeedInKilometresAnHour) {
  Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  run.Seconds(4.5f);
  const platform::Text& speed = *run.Find("SpeedText")->GetComponent<platform::Text>();
  EXPECT_EQ(speed.text, "0 km/h");
  auto* car = run.Vehicle().GetComponent<platform::VehicleController>();
  platform::Input& keys = platform::Input::Of(run.engine);
  // W is driven first and S second, in the same run. The vehicle is back at rest when S goes down,
  // so S backs it up from a standstill and gives a negative forward speed.
  for (const char* key : {"W", "S"}) {
    SCOPED_TRACE(key);
    keys.PressKey(key);
    run.Seconds(key[0] == 'W' ? 2.0f : 4.0f);
    keys.ReleaseKey(key);
    // The label and the speed are compared after the same frame, while the vehicle is still
    // rolling.
    run.Frames(1);
    // 3.6 turns metres per second into km/h, and the sign is dropped because the label shows none.
    // At -2.5 m/s this gives 9.0, so "9 km/h"; at 2.64 m/s it gives 9.504, which `lround` takes to
    // "10 km/h".
    const float kmh = std::fabs(car->ForwardSpeed()) * 3.6f;
    // Makes sure the vehicle really moved. Otherwise a label stuck at "0 km/h" could match a
    // vehicle that never left its place.
    ASSERT_GT(kmh, 5.0f);
    EXPECT_EQ(speed.text, std::to_string(std::lround(kmh)) + " km/h");
    // With no key held the vehicle rolls to a stop, which checks the label at rest and also sets
    // up the standstill that the S pass starts from.
    run.Seconds(5.0f);
    EXPECT_EQ(speed.text, "0 km/h");
  }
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
  // The pedal is let go before the lever moves back, so the rest of the test is about the lever
  // alone.
  Button(run, "RacePedal").pressed = false;

  // The key is held for exactly one frame. The lever switches on a press, so this is one change,
  // from reverse back to forward.
  platform::Input::Of(run.engine).PressKey("M");
  run.Frames(1);
  platform::Input::Of(run.engine).ReleaseKey("M");
  EXPECT_FALSE(input.reverse);
  EXPECT_EQ(handle.sprite, "lever_forward");
  // The mirror is checked after two more frames, while the input flag and the lever's sprite are
  // already checked after the frame with the key.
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
  // Runs at the end of each pass through the cases, and also if a pass is left early. Without it
  // the last scheme chosen would leak into later tests in the same process.
  ~SchemeGuard() {
    platform::SteeringScheme::useTilt = false;
    platform::SteeringScheme::useSteeringWheel = false;
  }
};

// Runs one fresh scene per steering scheme, feeds all three steering sources at once and checks
// that only the chosen one reaches the vehicle's input.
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
    // Declared before the run, so it is destroyed after it: the flags keep their values for as
    // long as the scene is alive.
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

    // The three sources get different values, button 1.0, tilt -0.5 and wheel 0.75, so the
    // resulting steer tells which one was read. The components are set directly, which works even
    // for a control the scheme hides.
    Button(run, "SteerRight").pressed = true;
    platform::Input::Of(run.engine).SetAnalogAxis("Tilt", -0.5f);
    auto* wheel = run.Find("SteeringWheel")->GetComponent<platform::Slider>();
    // The wheel has to be held while the frame runs, since a wheel that is let go turns back to 0
    // by itself. The pointer therefore goes down before the value is set and comes up only after
    // the check.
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
  // 100 units of sideways drag turn the view by 30 degrees, or 0.3 degrees a unit. No frame is run
  // in between, so the drag must act at once.
  EXPECT_FLOAT_EQ(camera.OrbitYawDegrees(), 30.0f);
  run.Seconds(1.0f);
  EXPECT_FLOAT_EQ(camera.OrbitYawDegrees(), 30.0f) << "held while the pointer is down";
  drag->End();
  run.Seconds(2.0f);
  // The view eases back instead of snapping, so the check allows 2 degrees either way rather than
  // asking for exactly 0.
  EXPECT_LT(std::fabs(camera.OrbitYawDegrees()), 2.0f) << "eases back behind the vehicle";
}

// The controls expected to appear together on the first touch. The steering wheel is left out
// because the steering buttons are in use when both scheme flags are false.
const char* const kDriveControls[] = {"SteerLeft", "SteerRight", "BrakePedal",
                                      "RacePedal", "Handbrake",  "GearBox"};

// On a desktop nothing on screen is a decoy: the on-screen drive controls stay
// hidden while the keys drive, and the first touch shows them and hands the
// drive to them, reversing by the gear lever as a phone does.
TEST(HudControls, OnADesktopTheDriveControlsWaitHiddenForTheFirstTouch) {
  Options options;
  options.shippedVehicles = true;
  GameplayRun run(options);
  run.Seconds(4.5f);
  // This looks at each control's own active flag, so a hidden parent would not satisfy it. The
  // check after the touch uses `ActiveInHierarchy`, which needs the parents to be active as well.
  for (const char* name : kDriveControls) EXPECT_FALSE(run.Find(name)->ActiveSelf()) << name;
  EXPECT_TRUE(run.Find("RespawnCar")->ActiveInHierarchy()) << "the HUD itself is up";
  DriveInput& input = *run.Game().vehicleInput;
  EXPECT_TRUE(input.continuousForwardAndReverse) << "S backs up at a standstill";

  run.engine.device.touchSeen = true;  // what the window reports for a finger
  run.Frames(1);
  for (const char* name : kDriveControls) EXPECT_TRUE(run.Find(name)->ActiveInHierarchy()) << name;
  EXPECT_FALSE(input.continuousForwardAndReverse) << "the lever now shown is the one that reverses";
  // The axis is pushed fully forward with no pedal pressed, so a throttle of 0 shows that the axis
  // no longer drives.
  platform::Input::Of(run.engine).SetAnalogAxis("Vertical", 1.0f);
  run.Frames(2);
  EXPECT_EQ(input.lastInputs.throttle, 0.0f) << "the drive listens to the touch controls now";
  // Back to 0 before the pedal is pressed, so that the throttle of 1 below can only come from the
  // pedal.
  platform::Input::Of(run.engine).SetAnalogAxis("Vertical", 0.0f);
  Button(run, "RacePedal").pressed = true;
  run.Seconds(1.0f);
  EXPECT_EQ(input.lastInputs.throttle, 1.0f);
  EXPECT_GT(run.Vehicle().GetComponent<platform::VehicleController>()->ForwardSpeed(), 1.0f);
}

// Every control the HUD can show at once, the forklift's lift slider and its
// hand included, laid out on screens of four shapes: none covers another, and
// each lies wholly on screen.
TEST(HudControls, NoControlCoversAnotherOnAnyScreenShape) {
  struct Screen {
    const char* name;
    glm::vec2 size;
  };
  const Screen screens[] = {
      {"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"19.5:9", {2340, 1080}}, {"portrait", {1080, 1920}}};
  Options options;
  options.phone = true;
  GameplayRun run(options);
  run.Seconds(4.5f);
  // Both passes share one run, so what the first leaves active carries over. The second pass
  // therefore has to hide the steering buttons itself. No frame runs after the changes, so the
  // game's own updates cannot undo them before the layout.
  for (bool wheel : {false, true}) {
    // Shown all together, as no single moment of a run does.
    const std::vector<std::string> names = {"Pause",
                                            "RespawnCar",
                                            "TimerDisplay",
                                            "CoinDisplay",
                                            "HitsDisplay",
                                            "SpeedDisplay",
                                            wheel ? "SteeringWheel" : "SteerLeft",
                                            wheel ? "SteeringWheel" : "SteerRight",
                                            "BrakePedal",
                                            "RacePedal",
                                            "Handbrake",
                                            "GearBox",
                                            "ParkingGauge",
                                            "MoveSlider",
                                            "TutorialHand"};
    for (const std::string& name : names) run.Find(name)->SetActive(true);
    run.Find(wheel ? "SteerLeft" : "SteeringWheel")->SetActive(false);
    if (wheel) run.Find("SteerRight")->SetActive(false);
    run.Game().countdownPanel->SetActive(false);
    for (const Screen& screen : screens) {
      SCOPED_TRACE(std::string(screen.name) + (wheel ? ", wheel" : ", buttons"));
      const platform::CanvasFrame canvas = platform::FitCanvas({{0, 0}, screen.size});
      std::vector<platform::UiElement> layout;
      platform::LayOutUi(run.engine, canvas, layout);
      std::vector<std::pair<std::string, platform::ScreenRect>> placed;
      // Keeps the first laid-out element for each listed name and ignores further elements of the
      // same object or name.
      for (const platform::UiElement& e : layout)
        if (std::find(names.begin(), names.end(), e.object->Name()) != names.end() &&
            std::none_of(placed.begin(), placed.end(), [&](auto& p) { return p.first == e.object->Name(); }))
          placed.emplace_back(e.object->Name(), e.screen);
      // Guards against a control missing from the layout, which would otherwise pass the overlap
      // checks unnoticed. With buttons there are 15 names and 15 rectangles; with the wheel,
      // "SteeringWheel" is listed twice, so 14 are expected.
      EXPECT_EQ(placed.size(), wheel ? names.size() - 1 : names.size());
      for (size_t i = 0; i < placed.size(); ++i) {
        const platform::ScreenRect& a = placed[i].second;
        EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.Max().x <= screen.size.x && a.Max().y <= screen.size.y)
            << placed[i].first << " is off screen";
        // Starting at `i + 1` compares each pair once and never a control with itself: 105 pairs
        // for 15 controls.
        for (size_t j = i + 1; j < placed.size(); ++j) {
          const platform::ScreenRect& b = placed[j].second;
          // The comparisons are strict, so controls that only touch do not count as overlapping:
          // one ending at x = 100 and another starting at x = 100 are fine.
          const bool overlap =
              a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
          EXPECT_FALSE(overlap) << placed[i].first << " covers " << placed[j].first;
        }
      }
    }
  }
}

}  // namespace
namespace {

// What reads the run at a glance stays clear of what it might sit on, at
// every screen shape: the timer of the mini-map and of the back mirror shown
// when reversing, the coin pops (all the way up their rise) of the hits pill,
// the camera button and everything else the HUD can show.
TEST(HudControls, TheTimerAndTheCoinPopsKeepClearOnAnyScreenShape) {
  struct Screen {
    const char* name;
    glm::vec2 size;
  };
  const Screen screens[] = {
      {"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"19.5:9", {2340, 1080}}, {"portrait", {1080, 1920}}};
  Options options;
  options.phone = true;
  // The shipped vehicles carry the back mirror whose viewport is needed below.
  options.shippedVehicles = true;
  GameplayRun run(options);
  run.Seconds(4.5f);
  auto* car = run.Vehicle().GetComponent<platform::VehicleController>();
  ASSERT_TRUE(car && car->backMirror);
  const platform::Camera* mirror = car->backMirror->GetComponent<platform::Camera>();
  ASSERT_NE(mirror, nullptr);
  const std::vector<std::string> pops = {"CoinAnim0", "CoinAnim1", "CoinAnim2"};
  const std::vector<std::string> others = {"Pause",        "RespawnCar",  "MiniMap",     "CameraSwitch",
                                           "TimerDisplay", "CoinDisplay", "HitsDisplay", "SpeedDisplay",
                                           "BrakePedal",   "RacePedal",   "Handbrake",   "GearBox",
                                           "SteerLeft",    "SteerRight",  "ParkingGauge"};
  // Everything is switched on by hand and laid out without running another frame, so the pops are
  // measured where the layout puts them, before any rise.
  for (const std::string& name : pops) run.Find(name)->SetActive(true);
  for (const std::string& name : others) run.Find(name)->SetActive(true);
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    const platform::CanvasFrame canvas = platform::FitCanvas({{0, 0}, screen.size});
    std::vector<platform::UiElement> layout;
    platform::LayOutUi(run.engine, canvas, layout);
    std::map<std::string, platform::ScreenRect> at;
    for (const platform::UiElement& e : layout) at.try_emplace(e.object->Name(), e.screen);
    // The mirror's view, in the same window pixels (y up).
    const glm::vec4 v = mirror->viewport;
    // The viewport holds x, y, width and height as fractions of the screen. For example, (0.25,
    // 0.75, 0.5, 0.25) on 1280 by 720 would give a corner at (320, 540) and a size of 640 by 180.
    at["BackMirror"] = {{v.x * screen.size.x, v.y * screen.size.y},
                        {v.z * screen.size.x, v.w * screen.size.y}};
    auto overlap = [](const platform::ScreenRect& a, const platform::ScreenRect& b) {
      return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    };
    for (const char* clear : {"MiniMap", "BackMirror", "CameraSwitch", "CoinDisplay", "Pause"}) {
      // The names are checked first because `at[...]` on a missing one would quietly add a default
      // rectangle, and the overlap check would then say nothing about the real control.
      ASSERT_TRUE(at.count("TimerDisplay") && at.count(clear)) << clear;
      EXPECT_FALSE(overlap(at["TimerDisplay"], at[clear])) << "the timer covers " << clear;
    }
    for (const std::string& pop : pops) {
      ASSERT_TRUE(at.count(pop)) << pop;
      // A copy, so the stored rectangle stays as laid out. Only the height grows and y points up,
      // so the bottom edge stays put: a pop 50 high at y = 100 sweeps from 100 to 195.
      platform::ScreenRect swept = at[pop];
      swept.size.y *= 1.9f;  // it rises by 0.9 of its height as it fades
      for (const std::string& other : others) {
        ASSERT_TRUE(at.count(other)) << other;
        EXPECT_FALSE(overlap(swept, at[other])) << pop << " covers " << other;
      }
      EXPECT_FALSE(overlap(swept, at["BackMirror"])) << pop << " covers the back mirror";
    }
  }
}

}  // namespace
