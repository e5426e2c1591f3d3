// The shipped moving cars in the real scene: the free world and the city
// levels from 8 on have them, they go round, keep off the level's route and
// drive the same way every run.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/LevelInfo.h"
#include "gameplay/Traffic.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/content/ContentTestSupport.h"

namespace {

// Plays the shipped levels in a GameplayRun and watches the Traffic cars through their ground
// positions. A test builds its run from RunOf, swaps in the shipped templates before any time
// passes, then lets the countdown run out and samples CarsAt. The samples are plain copies with
// world z in the vector's y, so they can be compared across time, against the route, or between
// two separate runs.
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
  // An empty list means either no Traffic object or one without cars; the cases without traffic
  // rely on this.
  if (const Traffic* traffic = run.engine.FindObjectOfType<Traffic>())
    for (const auto& car : traffic->cars) {
      const glm::vec3 p = car->GetTransform().Position();
      // The order follows traffic->cars, so index i is the same car in two samples as long as that
      // list does not change.
      at.push_back({p.x, p.z});
    }
  return at;
}

// Metres from `p` to the polyline.
float FromLine(glm::vec2 p, const std::vector<glm::vec2>& line) {
  // A line of fewer than two points leaves this value as the result.
  float best = 1e9f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a = line[i], b = line[i + 1];
    // The share of the segment at which p projects, held to its ends: from (0,0) to (10,0), p =
    // (14,3) gives 1.4, clamped to 1, so the distance is 5 to the end point. The floor of 1e-6
    // avoids dividing by zero when two points coincide.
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
  // Levels 7 and 8 stand on either side of the point where traffic begins.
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
    // Twenty samples half a second apart make up the ten seconds, and nearest keeps the smallest
    // distance over them.
    for (int half = 0; half < 20; ++half) {
      run.Seconds(0.5f);
      for (glm::vec2 at : CarsAt(run)) nearest = std::min(nearest, FromLine(at, route));
    }
    const std::vector<glm::vec2> after = CarsAt(run);
    size_t moved = 0;
    for (size_t i = 0; i < before.size(); ++i) moved += glm::distance(before[i], after[i]) > 20.0f;
    // More than three quarters in whole numbers: of 4 cars all must have moved (12 > 12 fails), of
    // 8 at least 7.
    EXPECT_GT(moved * 4, before.size() * 3) << "most cars went on more than 20 m in ten seconds";
    // Without a route nearest is still 1e9 and would pass with nothing measured.
    if (!route.empty()) {
      EXPECT_GT(nearest, 4.0f) << "the cars never come onto the route";
    }
    EXPECT_EQ(run.Count("VehicleHit"), 0);
  }
}

// A moving car is a vehicle to the hit rules: driving into one head on costs
// a hit, as a parked car does.
TEST_F(ShippedContent, DrivingIntoAMovingCarIsAHit) {
  GameplayRun run(RunOf(1, 8));
  UseShippedContent(run);
  run.Seconds(4.5f);  // the countdown
  Traffic* traffic = run.engine.FindObjectOfType<Traffic>();
  ASSERT_NE(traffic, nullptr);
  ASSERT_FALSE(traffic->cars.empty());
  const TrafficFlow::Car& car = traffic->flow.Cars()[0];
  ASSERT_GT(car.speed, 1.0f) << "the car is under way";
  const glm::vec2 at = traffic->flow.PositionOf(car);
  const glm::vec2 heading = traffic->flow.HeadingOf(car);
  // At over 1 m/s against the player's 6 m/s, 9 m close in under 1.3 s if both keep their pace,
  // within the 2 s allowed below.
  const glm::vec2 ahead = at + heading * 9.0f;
  GameManager& game = run.Game();
  const int hitsBefore = game.hitCounter;
  run.Teleport({ahead.x, 0.05f, ahead.y});
  run.Vehicle().GetTransform().SetRotation(
      glm::angleAxis(std::atan2(-heading.x, -heading.y), glm::vec3(0, 1, 0)));
  // World axes, so this must match the rotation above for the player to go nose first.
  game.vehicleRB->SetVelocity({-heading.x * 6.0f, 0.0f, -heading.y * 6.0f});
  ASSERT_TRUE(run.RunUntil("VehicleHit", 2.0f)) << "the player's vehicle struck the moving car";
  EXPECT_EQ(game.hitCounter, hitsBefore - 1);
}

TEST_F(ShippedContent, TheCarsDriveTheSameWayEveryRun) {
  for (const auto& [mode, level] : {std::pair{1, 12}, std::pair{0, 0}}) {
    SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
    // Copied by name: the browser build's compiler cannot capture a structured binding.
    auto drive = [mode = mode, level = level] {
      GameplayRun run(RunOf(mode, level));
      UseShippedContent(run);
      run.Seconds(12.0f);
      return CarsAt(run);
    };
    const std::vector<glm::vec2> first = drive();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    // Compared exactly, without a tolerance: the first run is already gone, and the second must
    // reach the same floats from a fresh start.
    EXPECT_EQ(first, drive());
  }
}

}  // namespace
