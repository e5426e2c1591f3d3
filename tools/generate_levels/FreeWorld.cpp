// The free-mode world: a town and a container port joined by a road through
// a gate, with places to park in both, coins and gifts along the streets and
// the places where barriers will stand kept clear.
#include <algorithm>
#include <cmath>

#include "CarPark.h"
#include "Levels.h"
#include "PortYard.h"
#include "Routes.h"
#include "TrafficLanes.h"

namespace {

Json Destination(const std::string& name, vec2 at, float yaw, glm::vec3 size, int seconds, int reward) {
  return {{"name", name},
          {"parkingPoint",
           {{"position", Point3(at)},
            {"yaw", Rounded(yaw, 1)},
            {"size", Json::array({Rounded(size.x), Rounded(size.y), Rounded(size.z)})}}},
          {"levelTime", seconds},
          {"reward", reward}};
}

// A free space at the kerb of a street, between parked cars.
Json KerbsideDestination(Sketch& s, const StreetGrid& g, const std::string& name, vec2 a, vec2 b,
                         float sideSign, int seconds, int reward) {
  const vec2 h = glm::normalize(b - a), right = vec2(h.y, -h.x) * sideSign;
  const vec2 middle = (a + b) * 0.5f;
  const float kerbLane = g.road * 0.5f - 1.35f;
  const float yaw = YawOf(h);
  // Cars ahead of the space and further back behind it: room to pull in
  // forwards from the lane, kept clear of the cars parked later.
  for (float along : {9.0f, 15.2f, -16.0f, -22.2f}) s.Parked(middle + right * kerbLane + h * along, yaw);
  s.Reserve(middle + right * kerbLane - h * 3.5f, glm::abs(h) * 10.0f + glm::abs(right) * 1.2f);
  return Destination(name, middle + right * kerbLane, yaw, {2.5f, 2.0f, 8.0f}, seconds, reward);
}

}  // namespace

Json FreeModeWorld() {
  Sketch s(Random::SeedOf("free", 0));
  StreetGrid town;
  town.origin = {-town.lane, 30.0f};
  town.iMin = -2;
  town.iMax = 2;
  town.jMin = -1;
  town.jMax = 3;

  StreetGrid yard;
  yard.pitch = 52.0f;
  yard.road = 16.0f;
  yard.lane = 0.0f;
  yard.iMin = -1;
  yard.iMax = 2;
  yard.jMin = 0;
  yard.jMax = 2;
  // The yard's south fence meets the town's north wall; its lane of column 0
  // carries on the town's street of column 0.
  const float townTop = town.Node(0, town.jMax).y + (town.pitch - town.road * 0.5f);
  yard.origin = {town.Node(0, 0).x, townTop + (yard.pitch - yard.road * 0.5f)};

  // The way from the spawn to the first place, which the pieces keep clear of.
  const vec2 spawn{0.0f, -10.0f};
  s.corners = {{spawn, 0}, {{0.0f, 110.0f}, 0}};

  std::vector<Json> destinations;
  destinations.push_back(
      KerbsideDestination(s, town, "High Street", town.Node(0, 0), town.Node(0, 1), 1, 60, 300));
  destinations.push_back(
      KerbsideDestination(s, town, "Riverside Walk", town.Node(-2, 2), town.Node(-2, 3), -1, 90, 400));

  // Two car parks in the town, their gates kept for barriers.
  struct Lot {
    const char* name;
    int i, j;       // the block
    vec2 gateSide;  // from the block towards the street its gate is on
    int seconds, reward;
  };
  const Lot lots[] = {{"Market Car Park", 1, 0, {-1, 0}, 75, 450},
                      {"Station Car Park", -2, 1, {0, -1}, 90, 500}};
  std::vector<std::pair<int, int>> kept;
  for (const Lot& l : lots) {
    const vec2 centre = town.BlockCentre(l.i, l.j);
    LotFrame frame;
    frame.forward = -l.gateSide;
    frame.right = Turned({1, 0}, frame.forward);
    frame.origin = centre + l.gateSide * (town.Interior() * 0.5f);
    const size_t before = s.corners.size();
    const TargetBay bay = DrawCarPark(s, town, frame, {3.2f, 0.6f, 1, false},
                                      frame.origin - frame.forward * 5.0f, frame.right, 7.0f);
    s.corners.resize(before);  // the town has no route of its own
    destinations.push_back(Destination(l.name, bay.centre, bay.yaw, bay.size, l.seconds, l.reward));
    kept.push_back({l.i, l.j});
  }
  DrawTown(
      s, town,
      [&](int i, int j) {
        if (std::find(kept.begin(), kept.end(), std::make_pair(i, j)) != kept.end()) return BlockUse::Kept;
        return s.random.Chance(0.15) ? BlockUse::Park : BlockUse::Buildings;
      },
      town.Node(0, 0).x);
  s.BarrierSpot("Port Gate", {town.Node(0, 0).x, townTop}, 0.0f, yard.road);

  // The port: two docks for trucks.
  std::vector<std::pair<int, int>> docks;
  const struct {
    const char* name;
    int i, j;
    float sideSign;
    int seconds, reward;
  } yardDocks[] = {{"Harbour Dock", 0, 1, 1, 120, 700}, {"Quay Berth", 1, 0, -1, 150, 800}};
  for (const auto& d : yardDocks) {
    const vec2 a = yard.Node(d.i, d.j), b = yard.Node(d.i, d.j + 1);
    const Dock dock = DrawDock(s, yard, (a + b) * 0.5f, glm::normalize(b - a), d.sideSign, 5.0f, 0.5f, false);
    destinations.push_back(Destination(d.name, dock.centre, dock.yaw, dock.size, d.seconds, d.reward));
    const vec2 block = (a + b) * 0.5f + vec2(d.sideSign * yard.pitch * 0.5f, 0.0f);
    docks.push_back(
        {static_cast<int>(std::lround((block.x - yard.origin.x - yard.pitch * 0.5f) / yard.pitch)),
         static_cast<int>(std::lround((block.y - yard.origin.y - yard.pitch * 0.5f) / yard.pitch))});
  }
  DrawYard(
      s, yard,
      [&](int i, int j) {
        if (std::find(docks.begin(), docks.end(), std::make_pair(i, j)) != docks.end()) return YardUse::Kept;
        return s.random.Chance(0.25) ? YardUse::Warehouse : YardUse::Containers;
      },
      yard.Node(0, 0).x);

  // Coins and gifts along the main streets, cars at the kerbs.
  s.corners = {{spawn, 0}, {{0.0f, 110.0f}, 0}};
  for (int j = 0; j < town.jMax; ++j)
    for (int c = 0; c < 3; ++c) s.Coin(town.Node(1, j) + vec2(-2.0f, 22.0f + 4.0f * static_cast<float>(c)));
  for (int i = town.iMin; i < town.iMax; ++i)
    for (int c = 0; c < 3; ++c) s.Coin(town.Node(i, 2) + vec2(22.0f + 4.0f * static_cast<float>(c), -2.0f));
  for (int j = yard.jMin; j < yard.jMax; ++j)
    for (int c = 0; c < 3; ++c) s.Coin(yard.Node(1, j) + vec2(0.0f, 20.0f + 4.0f * static_cast<float>(c)));
  s.Gift(town.Node(-1, 1) + vec2(30.0f, -2.0f));
  s.Gift(town.Node(2, 0) + vec2(2.0f, 30.0f));
  s.Gift(yard.Node(0, 2) + vec2(26.0f, 0.0f));
  ParkAlongKerbs(s, town, 0.3f, spawn, 20.0f);
  ParkAlongKerbs(s, yard, 0.1f, spawn, 20.0f);

  Json file;
  file["spawn"] = {{"position", Point3(spawn)}, {"yaw", 0}};
  file["destinations"] = destinations;
  // Cars round the town's blocks and round the whole town, clear of the
  // street from the spawn to the first place to park.
  TrafficPlan traffic;
  traffic.carsPerBlock = 3;
  traffic.carsOnRing = 10;
  traffic.seed = static_cast<uint32_t>(Random::SeedOf("traffic", 0) & 0x7fffffffu);
  const Json lanes = TrafficLanes(town, s.Route(), traffic);
  s.corners.clear();
  s.WriteScenery(file);
  file.erase("hintRoute");
  if (!lanes.is_null()) file["traffic"] = lanes;
  return file;
}
