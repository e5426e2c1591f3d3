// The built-in driver on the fixture's small levels, with a drivable test car:
// it follows the rules' targets, stands still in bays, lifts, gets itself
// unstuck, and does all of it through the player's controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/Autopilot.h"
#include "gameplay/CarController.h"
#include "gameplay/DriveInput.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/vehicle/TestCar.h"

using platform::Object;

namespace {

// The fixture's test vehicle (rules, mover, arrow) made drivable: its solid
// shape lifted clear of the ground and the driving parts added.
platform::ObjectTemplate DrivableTestVehicle() {
  // The template runs this function at each instantiation, so a run gets a fresh car. The
  // fixture's vehicle is built first because its existing box is reshaped here.
  return {"drivable test vehicle", [](platform::Engine& e) -> Object& {
            Object& root = MakeTestVehicle().Instantiate(e);
            auto* box = root.GetComponent<platform::BoxCollider>();
            box->SetSize({1.8f, 1.2f, 4.0f});
            // With a height of 1.2 centred at 0.85 the box spans 0.25 to 1.45, leaving 25 cm below
            // it so that the car rides on its wheels and not on its belly.
            box->SetCenter({0.0f, 0.85f, 0.0f});
            MakeDrivable(e, root);
            return root;
          }};
}

// A gameplay run of the fixture's levels driven by the autopilot.
struct AutopilotRun {
  GameplayRun run;
  // Owned by the run's engine, so the pointer is good for as long as `run` lives.
  Autopilot* pilot = nullptr;

  // The templates are replaced before the first frame, so the game starts with the drivable car. A
  // given `level` takes the place of the city levels alone; without one, the levels from the
  // options stay.
  explicit AutopilotRun(const GameplayRun::Options& options, const platform::ObjectTemplate* level = nullptr)
      : run(options) {
    run.Game().vehicleTemplates = {DrivableTestVehicle()};
    if (level) run.Game().parkingLevelTemplates = {*level};
    pilot = run.engine.CreateObject("Autopilot").AddComponent<Autopilot>();
  }
};

bool FillWasInterrupted(const GameplayRun& run) {
  // The gauge reports its changes as events, and a "stopped" one means that it broke off. An event
  // without a state reads as empty text and does not match.
  for (const GameplayRun::Stamp& s : run.timeline)
    if (s.event == "ParkingFill" && s.fields.value("state", "") == "stopped") return true;
  return false;
}

TEST(Autopilot, FinishesEachKindOfLevelInOrderWithoutTouchingAnything) {
  struct Case {
    const char* name;
    int mode;
    TestLevel level;
    std::vector<std::string> checkpoints;  // in the order they must be passed
    std::vector<std::string> milestones;   // pick-up and lift events, in order
  };
  TestLevel bay;
  TestLevel truck;
  truck.type = LevelType::Truck;
  truck.waypoints1 = 3;
  TestLevel forklift;
  forklift.type = LevelType::ForkLifter;
  forklift.waypoints1 = 2;
  forklift.waypoints2 = 2;
  const Case cases[] = {
      {"city bay", 1, bay, {}, {}},
      {"truck gates", 2, truck, {"Waypoints1 0", "Waypoints1 1", "Waypoints1 2"}, {}},
      {"forklift",
       2,
       forklift,
       {"Waypoints1 0", "Waypoints1 1", "Waypoints2 0", "Waypoints2 1"},
       {"Parking1Complete", "VehicleLifted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameplayRun::Options options;
    options.mode = c.mode;
    options.levels = {c.level};
    AutopilotRun a(options);
    // The limit is the level's own time plus 4.25 s for the countdown, so a level time of 60 would
    // give 64.25 s.
    ASSERT_TRUE(a.run.RunUntil("MissionComplete", 4.25f + static_cast<float>(c.level.levelTime)))
        << "finishes before the clock runs out";
    EXPECT_EQ(a.run.Texts("Checkpoint", "name"), c.checkpoints);
    // Collected in timeline order, so a lift reported before the pick-up fails just as a missing
    // one does.
    std::vector<std::string> milestones;
    for (const GameplayRun::Stamp& s : a.run.timeline)
      if (s.event == "Parking1Complete" || s.event == "VehicleLifted") milestones.push_back(s.event);
    EXPECT_EQ(milestones, c.milestones);
    EXPECT_FALSE(FillWasInterrupted(a.run)) << "stands still in the bay until the gauge is full";
    EXPECT_EQ(a.run.Count("HurdleHit") + a.run.Count("VehicleHit"), 0);
    EXPECT_EQ(a.run.Count("MissionFail"), 0);
  }
}

TEST(Autopilot, WaitsForTheCountdownThenHoldsStillOnceParked) {
  GameplayRun::Options options;
  AutopilotRun a(options);
  // Three seconds is still inside the countdown, so the pilot must be waiting and the car must not
  // have crept forward.
  a.run.Seconds(3.0f);
  EXPECT_EQ(a.pilot->CurrentPhase(), Autopilot::Phase::Waiting);
  EXPECT_LT(glm::length(a.run.Vehicle().GetTransform().Position() - TestPoints::start), 0.1f);
  ASSERT_TRUE(a.run.RunUntil("MissionComplete", 60.0f));
  // Taken in the frame the mission completes. The pilot then has three more seconds in which the
  // car may move less than 1 cm.
  const glm::vec3 parked = a.run.Vehicle().GetTransform().Position();
  a.run.Seconds(3.0f);
  EXPECT_LT(glm::distance(a.run.Vehicle().GetTransform().Position(), parked), 0.01f);
}

TEST(Autopilot, DrivesToTheNearestFreeModeDestination) {
  GameplayRun::Options options;
  options.mode = 0;
  AutopilotRun a(options);
  ASSERT_TRUE(a.run.RunUntil("LevelComplete", 60.0f));
  // Comparing the whole list also checks that the drive ended once, not repeatedly.
  EXPECT_EQ(a.run.Texts("LevelComplete", "destination"), std::vector<std::string>{"Destination"});
  EXPECT_EQ(a.run.Count("HurdleHit") + a.run.Count("VehicleHit"), 0);
}

TEST(Autopilot, MovesNothingWhenTheDrivingInputIsNotListening) {
  GameplayRun::Options options;
  AutopilotRun a(options);
  // This cuts the link between the axes and the car while the pilot goes on working the axes. If
  // the car still moved, the pilot would be driving it by some way other than the player's
  // controls.
  a.run.Game().vehicleInput->SetEnabled(false);
  a.run.Seconds(15.0f);
  EXPECT_EQ(a.pilot->CurrentPhase(), Autopilot::Phase::Driving);
  EXPECT_GT(platform::Input::Of(a.run.engine).GetAxis("Vertical"), 0.1f) << "it has its foot down";
  EXPECT_LT(glm::length(a.run.Vehicle().GetTransform().Position() - TestPoints::start), 0.1f);
  EXPECT_EQ(a.run.Count("MissionComplete"), 0);
}

TEST(Autopilot, BacksOffAWallInItsWayAndStillArrives) {
  // A wall across the start, just ahead of the bumper, reaching further to
  // the left than the bay's side.
  const platform::ObjectTemplate walled{
      "walled level", [](platform::Engine& e) -> Object& {
        Object& root = MakeTestLevel(TestLevel{}).Instantiate(e);
        Object& wall = e.CreateObject("Wall", &root.GetTransform());
        // The wall covers x from -8 to 2 and z from 3.0 to 3.4, so the nearer way round it is past
        // the right-hand end.
        wall.GetTransform().SetPosition({-3.0f, 1.0f, 3.2f});
        wall.AddComponent<platform::BoxCollider>()->SetSize({10.0f, 2.0f, 0.4f});
        return root;
      }};
  GameplayRun::Options options;
  AutopilotRun a(options, &walled);
  bool reversed = false;
  // Steps one frame at a time because reversing is a passing phase that a check at the end would
  // miss. The cap of 3600 frames ends the test if the car never arrives.
  for (int i = 0; i < 60 * 60 && a.run.Count("MissionComplete") == 0; ++i) {
    a.run.Frames(1);
    reversed |= a.pilot->CurrentPhase() == Autopilot::Phase::Reversing;
  }
  EXPECT_TRUE(reversed);
  EXPECT_EQ(a.run.Count("MissionComplete"), 1);
}

}  // namespace
