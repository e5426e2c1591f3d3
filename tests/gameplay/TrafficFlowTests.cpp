// The moving cars' rules on plain lanes: town speeds, slower in bends, a
// distance kept behind the car ahead, a stop for the player in the way and a
// wait before a taken crossing; the same seed, the same drive.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "gameplay/TrafficFlow.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A square loop of `side` metres, its corners cut into short bends.
std::vector<glm::vec2> Square(glm::vec2 from, float side) {
  const float r = 6.0f;
  std::vector<glm::vec2> p;
  const glm::vec2 c[] = {from, from + glm::vec2(0, side), from + glm::vec2(side, side),
                         from + glm::vec2(side, 0)};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 before = c[(i + 3) % 4], at = c[i], after = c[(i + 1) % 4];
    const glm::vec2 a = at + glm::normalize(before - at) * r, b = at + glm::normalize(after - at) * r;
    for (int k = 0; k <= 6; ++k) {
      const float t = static_cast<float>(k) / 6.0f;
      p.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * at + t * t * b);
    }
  }
  return p;
}

float Gap(const TrafficFlow& flow, const TrafficFlow::Car& back, const TrafficFlow::Car& front) {
  float d = std::fmod(front.along - back.along, flow.LaneLength(back.lane));
  if (d < 0) d += flow.LaneLength(back.lane);
  return d - flow.carLength;
}

TEST(TrafficFlow, DrivesRoundItsLaneAtATownSpeedSlowerInTheBends) {
  TrafficFlow flow;
  ASSERT_EQ(flow.AddLane(Square({0, 0}, 100)), 0);
  ASSERT_EQ(flow.Populate({1}, 7, 8.0f), 1);
  float fastest = 0, slowestInABend = 1e9f, travelled = 0;
  glm::vec2 last = flow.PositionOf(flow.Cars()[0]);
  for (int frame = 0; frame < 60 * 120; ++frame) {
    flow.Step(kFrame, std::nullopt);
    const auto& car = flow.Cars()[0];
    const glm::vec2 at = flow.PositionOf(car);
    travelled += glm::distance(at, last);
    last = at;
    fastest = std::max(fastest, car.speed);
    // The middle of a bend: near a corner of the square.
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(0, 100), glm::vec2(100, 100), glm::vec2(100, 0)})
      if (glm::distance(at, corner) < 3.0f) slowestInABend = std::min(slowestInABend, car.speed);
  }
  EXPECT_LE(fastest, 8.0f * 1.15f + 1e-3f) << "near its cruise speed, never past it";
  EXPECT_GT(fastest, 8.0f * 0.85f - 1e-3f);
  EXPECT_LE(slowestInABend, flow.bendSpeed + 0.5f);
  EXPECT_GT(travelled, 400.0f * 1.5f) << "more than one and a half rounds in two minutes";
}

TEST(TrafficFlow, CarsQueueBehindThePlayerAndEachOtherAndGoOnWhenTheWayClears) {
  TrafficFlow flow;
  flow.AddLane(Square({0, 0}, 200));
  ASSERT_EQ(flow.Populate({4}, 3, 9.0f), 4);
  // The player stands on the lane's first straight (x = 0, going +z).
  const glm::vec2 player{0.0f, 120.0f};
  float closest = 1e9f, tightest = 1e9f;
  for (int frame = 0; frame < 60 * 180; ++frame) {
    flow.Step(kFrame, player);
    for (const auto& car : flow.Cars()) {
      tightest = std::min(tightest, Gap(flow, car, flow.Cars()[static_cast<size_t>(car.front)]));
      const glm::vec2 at = flow.PositionOf(car);
      if (std::fabs(at.x) < 0.5f && at.y < player.y) closest = std::min(closest, player.y - at.y);
    }
  }
  for (const auto& car : flow.Cars()) EXPECT_LT(car.speed, 0.05f) << "all four queue up";
  EXPECT_GT(closest, flow.carLength * 0.5f + 1.5f) << "the first stops short of the player";
  EXPECT_GT(tightest, 0.4f) << "no car ever runs into the one ahead";

  for (int frame = 0; frame < 60 * 10; ++frame) flow.Step(kFrame, std::nullopt);
  for (const auto& car : flow.Cars()) EXPECT_GT(car.speed, 2.0f) << "off again once the player has gone";
}

// Two loops that meet at (50, 50): one northbound through it, one eastbound.
struct Crossroads {
  TrafficFlow flow;
  Crossroads() {
    flow.AddLane(Square({50, -100}, 300));                         // up x = 50
    flow.AddLane({{-100, 50}, {250, 50}, {250, 40}, {-100, 40}});  // east along z = 50, back along z = 40
    flow.AddCrossing({50, 50}, 8.0f);
  }
};

TEST(TrafficFlow, ACarWaitsBeforeACrossingThePlayerIsIn) {
  Crossroads roads;
  TrafficFlow& flow = roads.flow;
  flow.Populate({1, 0}, 11, 8.0f);
  const glm::vec2 player{54.0f, 50.0f};  // in the crossing, beside the northbound lane
  for (int frame = 0; frame < 60 * 120; ++frame) flow.Step(kFrame, player);
  const auto& car = flow.Cars()[0];
  const glm::vec2 at = flow.PositionOf(car);
  EXPECT_LT(car.speed, 0.05f);
  EXPECT_NEAR(at.x, 50.0f, 0.01f);
  EXPECT_LT(at.y, 50.0f - 8.0f) << "stopped before the crossing, not in it";
  EXPECT_GT(at.y, 50.0f - 8.0f - 6.0f) << "at its line";
  EXPECT_TRUE(flow.CrossingTaken(0));

  for (int frame = 0; frame < 60 * 5; ++frame) flow.Step(kFrame, glm::vec2(-500.0f));
  EXPECT_GT(flow.Cars()[0].speed, 1.0f) << "goes once the player has left it";
}

TEST(TrafficFlow, ACarWaitsForAnotherInTheCrossingButNotForEver) {
  Crossroads roads;
  TrafficFlow& flow = roads.flow;
  flow.Populate({1, 1}, 5, 8.0f);
  // Whenever both are near the crossing together, only one is in it.
  int together = 0;
  for (int frame = 0; frame < 60 * 600; ++frame) {
    flow.Step(kFrame, std::nullopt);
    together += flow.Cars()[0].inCrossing == 0 && flow.Cars()[1].inCrossing == 0;
  }
  EXPECT_LT(together, 60)
      << "one waits while the other crosses (a second at most, when both arrived at once)";
  EXPECT_GT(flow.Cars()[0].along + flow.Cars()[1].along, 0.0f);
}

TEST(TrafficFlow, TheSameSeedGivesTheSameDriveAndALaneOnlyTakesWhatFits) {
  auto drive = [](uint32_t seed) {
    TrafficFlow flow;
    flow.AddLane(Square({0, 0}, 80));
    flow.AddLane(Square({100, 0}, 80));
    flow.Populate({5, 7}, seed, 8.0f);
    for (int frame = 0; frame < 600; ++frame) flow.Step(kFrame, glm::vec2(40.0f, 0.0f));
    std::vector<float> along;
    for (const auto& car : flow.Cars()) along.push_back(car.along);
    return along;
  };
  EXPECT_EQ(drive(42), drive(42));
  EXPECT_NE(drive(42), drive(43));

  TrafficFlow flow;
  flow.AddLane(Square({0, 0}, 20));
  const float room = flow.carLength + flow.gapAtRest + 1.0f;
  EXPECT_EQ(flow.Populate({100}, 1, 8.0f), static_cast<int32_t>(std::floor(flow.LaneLength(0) / room)));
  EXPECT_EQ(flow.AddLane({{0, 0}, {1, 0}}), -1) << "two points make no loop";
}

}  // namespace
