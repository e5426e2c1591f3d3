// The shipped levels played through by teleporting from target to target: the
// content's triggers, bays and lifting data must work with the real rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/CarController.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/ui/Slider.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/content/ContentTestSupport.h"

namespace {

// Swaps the fixture's small test content back for the shipped one, before
// anything has started.
void UseShippedContent(GameplayRun& run) {
  GameManager& game = run.Game();
  game.vehicleTemplates = LoadVehicleTemplates();
  game.parkingLevelTemplates = LoadLevelTemplates("city");
  game.portLevelTemplates = LoadLevelTemplates("port");
  game.freeModeTemplate = LoadFreeModeTemplate();
  game.freeModePos->GetTransform().SetPosition(LoadFreeModeSpawn().position);
}

glm::vec3 Ground(const platform::Object& o) {
  glm::vec3 p = o.GetTransform().Position();
  p.y = 0.05f;
  return p;
}

// Drives through every gate of a chain by standing in each in turn.
void PassGates(GameplayRun& run, const platform::Ref<platform::Object>& group, int& passed) {
  if (!group) return;
  for (platform::Transform* gate : group->GetTransform().Children()) {
    run.Teleport(Ground(gate->GetObject()));
    ++passed;
    EXPECT_TRUE(run.RunUntil("Checkpoint", 2.0f, passed)) << gate->GetObject().Name();
  }
}

}  // namespace

TEST_F(ShippedContent, EveryLevelCanBeFinishedByReachingItsTargets) {
  struct Case {
    int mode;  // 1 city, 2 port
    int level;
    int vehicle;  // forklift levels are played with the forklift
  };
  const Case cases[] = {{1, 0, 0}, {1, 1, 1}, {1, 2, 0}, {2, 0, 1}, {2, 1, 2}, {2, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    GameplayRun::Options options;
    options.mode = c.mode;
    options.level = c.level;
    options.vehicle = c.vehicle;
    GameplayRun run(options);
    UseShippedContent(run);
    run.Seconds(4.5f);  // the countdown
    ASSERT_TRUE(run.Game().levelInfo);
    const LevelInfo& info = *run.Game().levelInfo;

    int passed = 0;
    PassGates(run, info.waypoints1, passed);
    if (info.levelType == LevelType::ForkLifter) {
      run.Teleport(Ground(*info.parkingPos1));
      ASSERT_TRUE(run.RunUntil("Parking1Complete", 3.0f));
      run.Game().moveSlider->SetValue(run.Game().carController->moverPartMax);
      ASSERT_TRUE(run.RunUntil("VehicleLifted", 4.0f)) << "the forks reach the lifted height";
      EXPECT_TRUE(
          info.objToLift->GetTransform().IsChildOf(run.Game().carController->moverPart->GetTransform()));
      PassGates(run, info.waypoints2, passed);
    }
    run.Teleport(Ground(*info.carEndPos));
    EXPECT_TRUE(run.RunUntil("MissionComplete", 3.0f));
    EXPECT_EQ(run.Count("MissionFail"), 0);
  }
}

TEST_F(ShippedContent, EveryFreeModeDestinationEndsTheDrive) {
  for (const char* destination : {"Market Square", "Harbour View"}) {
    SCOPED_TRACE(destination);
    GameplayRun::Options options;
    options.mode = 0;
    GameplayRun run(options);
    UseShippedContent(run);
    run.Seconds(4.5f);
    platform::Object* place = run.Find(destination);
    ASSERT_NE(place, nullptr);
    run.Teleport(Ground(*place->GetComponent<LevelInfo>()->carEndPos));
    ASSERT_TRUE(run.RunUntil("LevelComplete", 3.0f));
    EXPECT_EQ(run.Texts("LevelComplete", "destination"), std::vector<std::string>{destination});
  }
}
