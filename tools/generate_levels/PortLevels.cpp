// The port levels: a container yard by the water, driven through a chain of
// checkpoint gates to a loading bay (Truck), or to a pallet that a forklift
// lifts first (ForkLifter, every third level).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "Levels.h"
#include "PortYard.h"
#include "Routes.h"

namespace {

constexpr int kPortLevels = 40;
// Where the shipped forklifts carry a load, ahead of their middle (metres).
constexpr float kForkReach = 1.65f;

// --- level names: a truck level is named for its drive, a forklift level
// (every third, from level 1) for its lift ---
const char* const kTruckNames[] = {
    "Container Yard", "First Delivery", "Quay Side",      "Stack Alley",   "Crane Lane",   "Dockers' Gate",
    "Dry Dock",       "Cargo Maze",     "Harbour Master", "Red Stacks",    "Loading Bay",  "Berth Nine",
    "Ship to Shore",  "Tight Turn",     "Customs Yard",   "The Long Haul", "Reefer Row",   "Tidal Road",
    "Box Tower",      "Dock Six",       "Cross Traffic",  "Pier Head",     "Fast Freight", "Gantry Run",
    "Seawall",        "Storm Warning",  "Port Authority"};
const char* const kLiftNames[] = {"Pallet Run",  "Warehouse Pick", "Night Shift Lift", "Forklift Sprint",
                                  "Crate Stack", "Heavy Lift",     "Pallet Puzzle",    "Pick and Drop",
                                  "High Shelf",  "Lift and Shift", "Fork Finesse",     "Crate Relay",
                                  "Last Pallet"};

bool IsLiftLevel(int level) { return level % 3 == 1; }

const char* NameOf(int level) {
  int before = 0;  // levels of the same kind before this one
  for (int k = 0; k < level; ++k) before += IsLiftLevel(k) == IsLiftLevel(level) ? 1 : 0;
  return IsLiftLevel(level) ? kLiftNames[before] : kTruckNames[before];
}

struct PortPlan {
  bool forklift = false;
  int turns = 1;
  int gates1 = 2, gates2 = 0;
  int hurdles = 0;
  bool byTheWater = false;
  float dockWidth = 5.0f;
  float occupied = 0.3f;
  float laneVans = 0.1f;
  float slack = 2.5f;
  int reward = 400;
};

PortPlan PlanOf(int level) {
  const float d = static_cast<float>(level) / static_cast<float>(kPortLevels - 1);
  PortPlan p;
  p.forklift = IsLiftLevel(level);
  if (p.forklift) {
    p.turns = level < 13 ? 1 : 2;
    p.gates1 = 1 + level / 20;
    p.gates2 = 1 + level / 14;
  } else {
    p.turns = level < 6 ? 1 : level < 18 ? 1 + level % 2 : level < 30 ? 2 : 3;
    p.gates1 = 2 + level / 9;
  }
  p.hurdles = level / 3;
  p.byTheWater = level >= 8 && level % 2 == 1;
  p.dockWidth = 5.4f - 1.0f * d;
  p.occupied = 0.2f + 0.7f * d;
  p.laneVans = 0.05f + 0.25f * d;
  p.slack = 2.1f - 0.85f * d;
  p.reward = 400 + 60 * level + (p.forklift ? 150 : 0);
  return p;
}

Json Gate(vec2 at, vec2 dir) { return {{"position", Point3(at)}, {"yaw", Rounded(YawOf(dir), 1)}}; }

// Places of the route's long straights, `spacing` apart, as (point, way).
std::vector<std::pair<vec2, vec2>> Stations(const std::vector<vec2>& route, float spacing, float margin) {
  std::vector<std::pair<vec2, vec2>> out;
  for (size_t i = 1; i < route.size(); ++i) {
    const float len = glm::distance(route[i - 1], route[i]);
    if (len < 2.0f * margin) continue;
    const vec2 dir = (route[i] - route[i - 1]) / len;
    for (float t = margin; t <= len - margin; t += spacing) out.push_back({route[i - 1] + dir * t, dir});
  }
  return out;
}

// `count` of the stations between fractions `from` and `to` of the list, evenly.
std::vector<std::pair<vec2, vec2>> Spread(const std::vector<std::pair<vec2, vec2>>& all, double from,
                                          double to, int count) {
  std::vector<std::pair<vec2, vec2>> out;
  const size_t lo = static_cast<size_t>(from * static_cast<double>(all.size()));
  const size_t hi = static_cast<size_t>(to * static_cast<double>(all.size()));
  if (hi <= lo || count <= 0) return out;
  for (int k = 0; k < count; ++k) {
    const size_t at = lo + (hi - lo) * static_cast<size_t>(2 * k + 1) / static_cast<size_t>(2 * count);
    if (out.empty() || glm::distance(out.back().first, all[at].first) > 8.0f) out.push_back(all[at]);
  }
  return out;
}

// The point `fraction` of the way along the route, and the way it runs there.
std::pair<vec2, vec2> Along(const std::vector<vec2>& route, float fraction) {
  float length = 0.0f;
  for (size_t i = 1; i < route.size(); ++i) length += glm::distance(route[i - 1], route[i]);
  float left = length * fraction;
  for (size_t i = 1; i < route.size(); ++i) {
    const float leg = glm::distance(route[i - 1], route[i]);
    if (leg > 1e-3f && (left <= leg || i + 1 == route.size())) {
      const vec2 dir = (route[i] - route[i - 1]) / leg;
      return {route[i - 1] + dir * std::min(left, leg), dir};
    }
    left -= leg;
  }
  return {route.front(), {0.0f, 1.0f}};
}

// --- port layouts: no two levels share a yard ---

// What makes two yards the same to the eye: the lanes' spacing and the
// route's legs. A mirrored route counts as the same yard.
std::string LayoutKey(float pitch, const StreetRoute& route, bool mirrored) {
  std::string key = std::to_string(static_cast<int>(pitch));
  for (const glm::ivec2 h : route.headings)
    key += "|" + std::to_string(mirrored ? -h.x : h.x) + "," + std::to_string(h.y);
  return key;
}

// The yard's lane spacing and the route over it, drawn again until the pair
// is one no earlier level used (levels are made in order, so `used` grows).
struct PortLayout {
  float pitch;
  StreetRoute streets;
};
PortLayout DistinctLayout(Random& random, const PortPlan& plan, std::set<std::string>& used) {
  // Lanes a forklift's drive keeps short; trucks get room to swing.
  static const float kForkliftPitches[] = {44.0f, 46.0f, 49.0f, 52.0f};
  static const float kTruckPitches[] = {50.0f, 52.0f, 55.0f, 58.0f};
  PortLayout layout{};
  for (int attempt = 0; attempt < 64; ++attempt) {
    layout.pitch = plan.forklift ? kForkliftPitches[random.Below(4)] : kTruckPitches[random.Below(4)];
    // By the water the route keeps to the quay lane for a while: the yard's
    // lowest column is the one the route starts in.
    layout.streets =
        PlanStreets(random, plan.turns, plan.byTheWater ? 1 + random.Below(2) : random.Below(2),
                    plan.byTheWater ? glm::ivec2(0, 3) : glm::ivec2(-2, 2), plan.forklift ? 2 : 3);
    if (!used.count(LayoutKey(layout.pitch, layout.streets, false)) &&
        !used.count(LayoutKey(layout.pitch, layout.streets, true)))
      break;
  }
  used.insert(LayoutKey(layout.pitch, layout.streets, false));
  return layout;
}

Json PortLevel(int level, std::set<std::string>& usedLayouts, std::vector<std::string>& conflicts) {
  const PortPlan plan = PlanOf(level);
  Sketch s(Random::SeedOf("port", level));
  const PortLayout layout = DistinctLayout(s.random, plan, usedLayouts);
  StreetGrid g;
  g.pitch = layout.pitch;
  g.road = 16.0f;
  g.lane = 0.0f;
  g.origin = {0.0f, 30.0f};
  const StreetRoute& streets = layout.streets;
  const RouteSpan span = SpanOf(streets);
  g.iMin = plan.byTheWater ? 0 : span.iMin - 1;
  g.iMax = span.iMax + 1;
  g.jMin = -1;
  g.jMax = span.jMax + 1;

  const int turns = AddTurns(s, g, streets, 12.0f, 12.0f);
  const glm::ivec2 lastHeading = streets.headings.back();
  const auto [ai, aj] = streets.nodes[streets.nodes.size() - 2];
  const auto [bi, bj] = streets.nodes.back();
  const vec2 middle = (g.Node(ai, aj) + g.Node(bi, bj)) * 0.5f;
  const vec2 h = ToPlan(lastHeading);
  // The dock is on the side away from the water.
  const vec2 right(h.y, -h.x);
  float sideSign = s.random.Chance(0.5) ? 1.0f : -1.0f;
  const vec2 blockCentre = middle + right * sideSign * (g.pitch * 0.5f);
  if (blockCentre.x < g.Node(g.iMin, 0).x) sideSign = -sideSign;
  const vec2 dockBlock = middle + right * sideSign * (g.pitch * 0.5f);
  const std::pair<int, int> kept{
      static_cast<int>(std::lround((dockBlock.x - g.origin.x - g.pitch * 0.5f) / g.pitch)),
      static_cast<int>(std::lround((dockBlock.y - g.origin.y - g.pitch * 0.5f) / g.pitch))};
  const Dock dock =
      DrawDock(s, g, middle, h, sideSign, plan.forklift ? 4.2f : plan.dockWidth, plan.occupied, true);

  DrawYard(s, g, [&](int i, int j) {
    if (std::make_pair(i, j) == kept) return YardUse::Kept;
    return s.random.Chance(0.2) ? YardUse::Warehouse : YardUse::Containers;
  });

  // Gates along the way; a forklift's pallet waits half-way.
  const std::vector<vec2> route = s.Route();
  const std::vector<std::pair<vec2, vec2>> stations = Stations(route, 6.0f, 10.0f);
  Json file;
  file["name"] = NameOf(level);
  file["levelType"] = plan.forklift ? "ForkLifter" : "Truck";
  Json gates1 = Json::array(), gates2 = Json::array();
  std::vector<vec2> keepFree;  // gates and the pick-up: no hurdle beside them
  if (plan.forklift) {
    const auto pick = stations[stations.size() * 45 / 100];
    for (const auto& [at, dir] : Spread(stations, 0.05, 0.38, plan.gates1)) {
      gates1.push_back(Gate(at, dir));
      keepFree.push_back(at);
    }
    std::vector<std::pair<vec2, vec2>> after = Spread(stations, 0.55, 0.92, plan.gates2);
    // A short yard still has a gate between the pallet and the dock: the
    // lift is not the end of a forklift level.
    if (after.empty())
      after.push_back(stations.empty() ? Along(route, 0.75f) : stations[stations.size() * 75 / 100]);
    for (const auto& [at, dir] : after) {
      gates2.push_back(Gate(at, dir));
      keepFree.push_back(at);
    }
    keepFree.push_back(pick.first);
    file["waypoints1"] = gates1;
    file["parkingPoint1"] = {{"position", Point3(pick.first)},
                             {"yaw", Rounded(YawOf(pick.second), 1)},
                             {"size", Json::array({3.6, 2.4, 6})}};
    file["objToLift"] = {{"position", Point3(pick.first + pick.second * kForkReach)},
                         {"yaw", Rounded(YawOf(pick.second), 1)},
                         {"crates", 1 + s.random.Below(3)}};
    file["waypoints2"] = gates2;
  } else {
    std::vector<std::pair<vec2, vec2>> chosen = Spread(stations, 0.05, 0.92, plan.gates1);
    // A yard too short for a spread of gates still has one: a truck level is
    // a drive through checkpoints.
    if (chosen.empty())
      chosen.push_back(stations.empty() ? Along(route, 0.4f) : stations[stations.size() / 2]);
    for (const auto& [at, dir] : chosen) {
      gates1.push_back(Gate(at, dir));
      keepFree.push_back(at);
    }
    file["waypoints1"] = gates1;
  }
  file["parkingPoint"] = {
      {"position", Point3(dock.centre)},
      {"yaw", Rounded(dock.yaw, 1)},
      {"size", Json::array({Rounded(dock.size.x), Rounded(dock.size.y), Rounded(dock.size.z)})}};

  // Hurdles and parked vans, never beside a gate.
  for (vec2 p : keepFree) s.Reserve(p, {6.0f, 6.0f});
  PlaceHurdles(s, plan.hurdles);
  ParkAlongKerbs(s, g, plan.laneVans, {0.0f, 0.0f}, 16.0f);
  PlaceCoinsAndGift(s, 2 + level / 10);

  Pace pace;
  pace.metres = s.RouteLength();
  pace.turns = turns + 2;
  pace.cruise = plan.forklift ? 6.5f : 13.0f;
  pace.slack = plan.slack;
  int seconds = LevelSeconds(pace);
  if (plan.forklift) seconds += 5;  // the lift
  // The rules' fields first, then the place.
  Json out;
  out["name"] = file["name"];
  out["levelType"] = file["levelType"];
  out["levelTime"] = seconds;
  out["reward"] = plan.reward;
  out["stars"] = StarSeconds(pace, seconds, plan.forklift ? 5.0f : 0.0f);
  out["startPos"] = {{"position", Point3({0, 0})}, {"yaw", 0}};
  for (const char* key : {"waypoints1", "parkingPoint1", "objToLift", "waypoints2", "parkingPoint"})
    if (file.contains(key)) out[key] = file[key];
  for (const std::string& problem : s.RouteConflicts(1.2f))
    conflicts.push_back(LevelName("port", level) + ": " + problem);
  s.WriteScenery(out);
  return out;
}

}  // namespace

std::vector<Json> PortLevels(std::vector<std::string>& conflicts) {
  std::vector<Json> levels;
  std::set<std::string> usedLayouts;
  for (int i = 0; i < kPortLevels; ++i) levels.push_back(PortLevel(i, usedLayouts, conflicts));
  return levels;
}
