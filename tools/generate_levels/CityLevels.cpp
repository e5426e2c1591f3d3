// The city parking levels: a grid of streets with a car park, or a gap
// between parked cars, at the end of a route that grows longer and tighter
// from the first level to the last.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "CarPark.h"
#include "Levels.h"
#include "Routes.h"
#include "StreetGrid.h"
#include "TrafficLanes.h"

namespace {

constexpr int kCityLevels = 25;
constexpr int kFirstLevelWithTraffic = 8;

const char* const kNames[kCityLevels] = {
    "First Bay",      "Corner Shop",       "High Street",  "Market Lot",    "Station Road",
    "Library Square", "Kerbside",          "Old Town",     "Bakery Corner", "Cinema Lot",
    "Tight Squeeze",  "Harbour Road",      "Clock Tower",  "Between Two",   "Museum Mile",
    "Rush Hour",      "Back Streets",      "Night Market", "Side By Side",  "Stadium Lot",
    "Four Corners",   "Hospital Car Park", "Last Space",   "Grand Avenue",  "City Master"};

struct CityPlan {
  int turns = 0;
  bool parallel = false;
  float bayWidth = 3.4f;  // line to line in a car park
  float gap = 15.0f;      // kerb space left free for a parallel park
  float occupied = 0.3f;  // share of the car park's other bays taken
  int neighbours = 0;     // of the target bay's two neighbours, how many are taken
  int hurdles = 0;
  float kerbParking = 0.2f;
  float slack = 2.5f;
  int reward = 300;
};

CityPlan PlanOf(int level) {
  const float d = static_cast<float>(level) / static_cast<float>(kCityLevels - 1);
  CityPlan p;
  p.turns = level < 4 ? 0 : level < 10 ? 1 : level < 17 ? 2 : 3;
  p.parallel = level == 6 || level == 13 || level == 18 || level == 22;
  p.bayWidth = 3.5f - 0.7f * d;
  p.gap = 15.0f - 3.0f * d;
  p.occupied = 0.25f + 0.65f * d;
  p.neighbours = level < 3 ? 0 : level < 8 ? 1 : 2;
  p.hurdles = level / 3;
  p.kerbParking = 0.1f + 0.5f * d;
  p.slack = 2.1f - 0.85f * d;
  p.reward = 300 + 50 * level + (p.parallel ? 100 : 0);
  return p;
}

// A gap in the row of cars along the near kerb of the last street.
TargetBay DrawParallelGap(Sketch& s, const StreetGrid& g, vec2 middle, glm::ivec2 heading,
                          const CityPlan& plan) {
  const vec2 h = ToPlan(heading), right = ToPlan(RightOf(heading));
  const float kerbLane = g.road * 0.5f - 1.35f;
  const float gap = plan.gap;
  // Out of the lane only once past the car behind the gap.
  s.corners.push_back({middle + right * g.lane - h * (gap * 0.5f + 3.0f), 6.0f});
  s.corners.push_back({middle + right * kerbLane - h * (gap * 0.5f - 6.0f), 6.0f});
  s.corners.push_back({middle + right * kerbLane + h * 2.0f, 0});
  const float yaw = YawOf(h);
  // Cars fill the kerb either side of the gap, but stay out of the junctions.
  const float room = g.pitch * 0.5f - g.road * 0.5f - 4.0f;
  for (int k = 0; k < 3; ++k) {
    const float along = gap * 0.5f + 2.15f + 6.2f * static_cast<float>(k);
    if (along + 2.15f > room) break;
    s.Parked(middle + right * kerbLane - h * along, yaw);
    s.Parked(middle + right * kerbLane + h * along, yaw);
  }
  return {middle + right * kerbLane, yaw, {2.5f, 2.0f, gap - 5.0f}};
}

Json BayJson(const TargetBay& bay) {
  return {{"position", Point3(bay.centre)},
          {"yaw", Rounded(bay.yaw, 1)},
          {"size", Json::array({Rounded(bay.size.x), Rounded(bay.size.y), Rounded(bay.size.z)})}};
}

Json CityLevel(int level, std::vector<std::string>& conflicts) {
  const CityPlan plan = PlanOf(level);
  Sketch s(Random::SeedOf("city", level));
  StreetGrid g;
  g.origin = {-g.lane, 30.0f};

  const StreetRoute streets =
      PlanStreets(s.random, plan.turns, plan.turns == 0 ? 1 : s.random.Below(2), {-3, 3}, 4);
  const RouteSpan span = SpanOf(streets);
  g.iMin = span.iMin - 1;
  g.iMax = span.iMax + 1;
  g.jMin = -1;
  g.jMax = span.jMax + 1;

  // The drive: from the start up to the first junction, round each turn in
  // the right-hand lane, along the last street to the end.
  const int turns = AddTurns(s, g, streets, 8.0f, 10.0f);
  const glm::ivec2 lastHeading = streets.headings.back();
  const auto [ai, aj] = streets.nodes[streets.nodes.size() - 2];
  const auto [bi, bj] = streets.nodes.back();
  const vec2 middle = (g.Node(ai, aj) + g.Node(bi, bj)) * 0.5f;
  const vec2 h = ToPlan(lastHeading), right = ToPlan(RightOf(lastHeading));

  TargetBay bay;
  std::pair<int, int> lotBlock{1 << 20, 0};
  if (plan.parallel) {
    bay = DrawParallelGap(s, g, middle, lastHeading, plan);
  } else {
    const float sideSign = level < 4 || s.random.Chance(0.6) ? 1.0f : -1.0f;
    LotFrame lot;
    lot.forward = right * sideSign;
    lot.right = Turned({1, 0}, lot.forward);
    lot.origin = middle + lot.forward * (g.road * 0.5f);
    const vec2 blockCentre = middle + lot.forward * (g.pitch * 0.5f);
    lotBlock = {static_cast<int>(std::lround((blockCentre.x - g.origin.x - g.pitch * 0.5f) / g.pitch)),
                static_cast<int>(std::lround((blockCentre.y - g.origin.y - g.pitch * 0.5f) / g.pitch))};
    // The lane line of the last street, and where it meets the aisle.
    bay = DrawCarPark(s, g, lot, {plan.bayWidth, plan.occupied, plan.neighbours, true},
                      middle + right * g.lane, h, sideSign > 0 ? 7.0f : 9.0f);
  }

  DrawTown(s, g, [&](int i, int j) {
    if (std::make_pair(i, j) == lotBlock) return BlockUse::Kept;
    return s.random.Chance(0.12) ? BlockUse::Park : BlockUse::Buildings;
  });
  PlaceHurdles(s, plan.hurdles);
  ParkAlongKerbs(s, g, plan.kerbParking, {0.0f, 0.0f}, 14.0f);
  PlaceCoinsAndGift(s, 2 + level / 8);

  Pace pace;
  pace.metres = s.RouteLength();
  pace.turns = turns + (plan.parallel ? 1 : 2);
  pace.cruise = 13.0f;
  pace.slack = plan.slack;

  Json file;
  file["name"] = kNames[level];
  file["levelType"] = "Parking";
  file["levelTime"] = LevelSeconds(pace);
  file["reward"] = plan.reward;
  file["stars"] = StarSeconds(pace, file["levelTime"].get<int>());
  file["startPos"] = {{"position", Point3({0, 0})}, {"yaw", 0}};
  file["parkingPoint"] = BayJson(bay);
  for (const std::string& problem : s.RouteConflicts(1.2f))
    conflicts.push_back(LevelName("city", level) + ": " + problem);
  s.WriteScenery(file);
  // From level 8 the streets round the route are busy; never the route itself.
  if (level >= kFirstLevelWithTraffic) {
    TrafficPlan traffic;
    traffic.carsPerBlock = 2 + (level - kFirstLevelWithTraffic) / 6;
    traffic.seed = static_cast<uint32_t>(Random::SeedOf("traffic", level) & 0x7fffffffu);
    if (Json lanes = TrafficLanes(g, s.Route(), traffic); !lanes.is_null()) file["traffic"] = lanes;
  }
  return file;
}

}  // namespace

std::vector<Json> CityLevels(std::vector<std::string>& conflicts) {
  std::vector<Json> levels;
  for (int i = 0; i < kCityLevels; ++i) levels.push_back(CityLevel(i, conflicts));
  return levels;
}
