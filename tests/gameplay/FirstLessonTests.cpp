// The first lesson over a run: each prompt waits for the player, in order,
// with the control of the device and scheme, off the clock; done is stored
// only when the level is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "gameplay/FirstLesson.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DriveButton.h"
#include "shell/LessonRequest.h"
#include "shell/PrefKeys.h"

using Options = GameplayRun::Options;
using Step = FirstLesson::Step;

namespace {

// The request and the steering flags are global: every case leaves them as found.
struct LessonGuard {
  // Cleaning up in a destructor covers a case that an ASSERT ends early, where code at the end of
  // the body would be skipped. Take() clears a request that no run has picked up.
  ~LessonGuard() {
    LessonRequest::Take();
    platform::SteeringScheme::useTilt = false;
    platform::SteeringScheme::useSteeringWheel = false;
  }
};

// The request goes in through beforeStart, which the fixture calls just before it starts the
// gameplay scene, so it is pending when that scene comes up. shippedVehicles keeps the scene's own
// vehicles in place of the fixture's plain box.
Options AskedFor() {
  Options options;
  options.shippedVehicles = true;
  options.beforeStart = [](DatabaseManager&) { LessonRequest::Ask(); };
  return options;
}

// Looks before each frame and once more after the last, so a step already reached costs no frames
// and one reached on the final frame still counts. The limit becomes frames at 60 a second: 4 s
// gives 240.
bool RunUntilStep(GameplayRun& run, Step step, float limitSeconds) {
  for (int frame = 0; frame < static_cast<int>(limitSeconds * 60.0f); ++frame) {
    if (run.Game().lesson->CurrentStep() == step) return true;
    run.Frames(1);
  }
  return run.Game().lesson->CurrentStep() == step;
}

TEST(FirstLesson, WaitsForEachStepInOrderOffTheClockAndIsStoredDoneWithTheLevel) {
  LessonGuard guard;
  GameplayRun run(AskedFor());
  // "Go" comes 3.25 s into a run and its text is hidden a second later, so 4.5 s is clear of both.
  run.Seconds(4.5f);  // past "Go"
  GameManager& g = run.Game();
  ASSERT_TRUE(g.lesson);
  ASSERT_EQ(g.lesson->CurrentStep(), Step::Accelerate);
  EXPECT_TRUE(run.Shown(g.lesson->promptPanel));
  EXPECT_EQ(g.lesson->stepText->text, "1 / 6");
  // Kept for two comparisons: after five idle seconds, and at the very end once the level is
  // complete.
  const int32_t clock = g.timeLeft;
  run.Seconds(5.0f);
  EXPECT_EQ(g.lesson->CurrentStep(), Step::Accelerate) << "a prompt waits for the player";
  EXPECT_EQ(g.timeLeft, clock) << "and the clock waits with it";

  platform::Input& keys = platform::Input::Of(run.engine);
  // W stays down while D is pressed, so the vehicle is still under power as it is steered. Both
  // are let go before S, which leaves the brake working alone.
  keys.PressKey("W");
  ASSERT_TRUE(RunUntilStep(run, Step::Steer, 8.0f));
  keys.PressKey("D");
  ASSERT_TRUE(RunUntilStep(run, Step::Brake, 4.0f));
  keys.ReleaseKey("D");
  keys.ReleaseKey("W");
  keys.PressKey("S");
  ASSERT_TRUE(RunUntilStep(run, Step::FollowArrow, 4.0f));
  keys.ReleaseKey("S");
  keys.PressKey("W");
  ASSERT_TRUE(RunUntilStep(run, Step::DriveIntoBay, 10.0f));
  keys.ReleaseKey("W");
  run.Seconds(1.0f);
  // The bay's trigger is 2 high and centred on the parking point, so 0.95 below the centre is 0.05
  // above its lower face. Teleport also zeroes the speed, so the vehicle arrives already still, as
  // the last step wants.
  run.Teleport(TestPoints::parking - glm::vec3(0, 0.95f, 0));
  ASSERT_TRUE(RunUntilStep(run, Step::HoldInBay, 2.0f));
  EXPECT_TRUE(run.Shown(g.lesson->promptPanel));
  ASSERT_TRUE(run.RunUntil("MissionComplete", 5.0f));

  // Whole lists are compared, so a prompt shown twice, left out or out of order fails here even
  // though each step was reached.
  EXPECT_EQ(
      run.Texts("LessonPrompt", "step"),
      (std::vector<std::string>{"Accelerate", "Steer", "Brake", "FollowArrow", "DriveIntoBay", "HoldInBay"}));
  EXPECT_EQ(run.Texts("LessonPrompt"),
            (std::vector<std::string>{"Accelerate to get going", "Steer to turn", "Brake to slow down",
                                      "Follow the arrows on the ground", "Drive into the green bay",
                                      "Stop and hold still until the gauge fills"}));
  EXPECT_EQ(run.Texts("LessonPrompt", "control").front(), "Hold W or the Up arrow")
      << "the keys of a desktop";
  EXPECT_EQ(run.Count("LessonDone"), 1);
  EXPECT_FALSE(run.Shown(g.lesson->promptPanel));
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::LessonDone), 1);
  EXPECT_EQ(g.timeLeft, clock) << "the whole lesson was off the clock";
}

// The two runs sit in separate blocks so that the first is torn down, with its listener and log
// capture, before the second sets up its own.
TEST(FirstLesson, IsTaughtOnlyWhenAskedForAndAFailedRunLeavesItToDo) {
  LessonGuard guard;
  {
    Options options;
    options.shippedVehicles = true;
    GameplayRun run(options);
    run.Seconds(8.0f);
    EXPECT_EQ(run.Count("LessonPrompt"), 0);
    EXPECT_FALSE(run.Game().lesson->PromptShown());
    EXPECT_LT(run.Game().timeLeft, 90) << "the clock runs as ever";
  }
  {
    GameplayRun run(AskedFor());
    run.Seconds(5.0f);
    EXPECT_FALSE(LessonRequest::Pending()) << "taken by the run that started";
    ASSERT_TRUE(run.Game().lesson->PromptShown());
    // Failed by a direct call while a prompt is up, so the prompt has to be taken down by the
    // failure and not by the player finishing the step.
    run.Game().MissionFail(0);
    run.Frames(2);
    EXPECT_FALSE(run.Game().lesson->PromptShown());
    EXPECT_FALSE(run.Shown(run.Game().lesson->promptPanel));
    EXPECT_EQ(run.Count("LessonDone"), 0);
    EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::LessonDone), 0);
  }
}

// The control a prompt names is the one the player has: the keys on a
// desktop, the on-screen pedals and the chosen steering on a phone.
TEST(FirstLesson, NamesTheControlOfTheDeviceAndTheSteeringScheme) {
  LessonGuard guard;
  struct Case {
    const char* name;
    bool phone, tilt, wheel;
    const char* accelerate;
    const char* steer;
  };
  // Buttons are the scheme when both flags are false; no row sets both.
  const Case cases[] = {
      {"desktop", false, false, false, "Hold W or the Up arrow", "A and D, or the Left and Right arrows"},
      {"phone, buttons", true, false, false, "Hold the GAS pedal, bottom right",
       "Hold the left and right buttons, bottom left"},
      {"phone, tilt", true, true, false, "Hold the GAS pedal, bottom right", "Tilt the phone left and right"},
      {"phone, wheel", true, false, true, "Hold the GAS pedal, bottom right",
       "Turn the steering wheel, bottom left"},
  };
  for (const Case& c : cases) {
    // Set before the run is built, so the scheme is in place from the first frame of the scene.
    platform::SteeringScheme::useTilt = c.tilt;
    platform::SteeringScheme::useSteeringWheel = c.wheel;
    Options options = AskedFor();
    options.phone = c.phone;
    GameplayRun run(options);
    run.Seconds(4.5f);
    ASSERT_TRUE(run.Game().lesson->PromptShown()) << c.name;
    EXPECT_EQ(run.Game().lesson->controlText->text, c.accelerate) << c.name;
    // ControlOf is asked about steering directly, which spares driving each case on from the
    // Accelerate prompt.
    EXPECT_EQ(run.Game().lesson->ControlOf(Step::Steer), c.steer) << c.name;
  }
}

}  // namespace
