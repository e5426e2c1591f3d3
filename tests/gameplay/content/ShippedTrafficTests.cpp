// The shipped moving cars in the real scene: the free world and the city
// levels from 8 on have them, they go round, keep off the level's route and
// drive the same way every run.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "gameplay/LevelInfo.h"
#include "gameplay/Traffic.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/core/Transform.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/content/ContentTestSupport.h"

namespace {

GameplayRun::Options RunOf(int mode, int level) {
  GameplayRun::Options options;
  options.mode = mode;
  options.level = level;
  return options;
}

void UseShippedContent(GameplayRun& run) {
  GameManager& game = run.Game();
  game.vehicleTemplates = LoadVehicleTemplates();
  game.parkingLevelTemplates = LoadLevelTemplates("city");
  game.portLevelTemplates = LoadLevelTemplates("port");
  game.freeModeTemplate = LoadFreeModeTemplate();
  game.freeModePos->GetTransform().SetPosition(LoadFreeModeSpawn().position);
}

std::vector<glm::vec2> CarsAt(GameplayRun& run) {
  std::vector<glm::vec2> at;
  if (const Traffic* traffic = run.engine.FindObjectOfType<Traffic>())
    for (const auto& car : traffic->cars) {
      const glm::vec3 p = car->GetTransform().Position();
      at.push_back({p.x, p.z});
    }
  return at;
}

// Metres from `p` to the polyline.
float FromLine(glm::vec2 p, const std::vector<glm::vec2>& line) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a = line[i], b = line[i + 1];
    const float t = std::clamp(glm::dot(p - a, b - a) / std::max(glm::dot(b - a, b - a), 1e-6f), 0.0f, 1.0f);
    best = std::min(best, glm::distance(p, a + (b - a) * t));
  }
  return best;
}

TEST_F(ShippedContent, TheFreeWorldAndTheCityFromLevelEightHaveMovingCarsOffTheRoute) {
  struct Case {
    int mode, level;
    bool traffic;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{1, 7, false}, Case{1, 8, true},
                        Case{1, 16, true}, Case{1, 24, true}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    GameplayRun run(RunOf(c.mode, c.level));
    UseShippedContent(run);
    run.Seconds(4.5f);  // the countdown
    const std::vector<glm::vec2> before = CarsAt(run);
    if (!c.traffic) {
      EXPECT_TRUE(before.empty());
      continue;
    }
    ASSERT_GE(before.size(), 4u);
    std::vector<glm::vec2> route;
    if (run.Game().levelInfo)
      if (platform::Object* hint = run.Game().levelInfo->GetObject().FindChild("HintRoute"))
        for (platform::Transform* p : hint->GetTransform().Children())
          route.push_back({p->Position().x, p->Position().z});
    float nearest = 1e9f;
    for (int half = 0; half < 20; ++half) {
      run.Seconds(0.5f);
      for (glm::vec2 at : CarsAt(run)) nearest = std::min(nearest, FromLine(at, route));
    }
    const std::vector<glm::vec2> after = CarsAt(run);
    size_t moved = 0;
    for (size_t i = 0; i < before.size(); ++i) moved += glm::distance(before[i], after[i]) > 20.0f;
    EXPECT_GT(moved * 4, before.size() * 3) << "most cars went on more than 20 m in ten seconds";
    if (!route.empty()) {
      EXPECT_GT(nearest, 4.0f) << "the cars never come onto the route";
    }
    EXPECT_EQ(run.Count("VehicleHit"), 0);
  }
}

TEST_F(ShippedContent, TheCarsDriveTheSameWayEveryRun) {
  auto drive = [] {
    GameplayRun run(RunOf(1, 12));
    UseShippedContent(run);
    run.Seconds(12.0f);
    return CarsAt(run);
  };
  const std::vector<glm::vec2> first = drive();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, drive());
}

}  // namespace
