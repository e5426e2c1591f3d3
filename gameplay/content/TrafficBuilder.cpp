/*
 * Turns a TrafficDef into a running Traffic component: lanes and crossings go into its flow, the
 * flow is populated, and one kinematic car object is built per car of the flow. The order matters,
 * since the flow needs its lanes before it can be populated, and its cars before there is anything
 * to draw.
 */
#include "gameplay/content/TrafficBuilder.h"

#include <cmath>
#include <string>

#include "gameplay/Traffic.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Paints of the moving cars, taken in turn.
constexpr glm::vec4 kPaints[] = {{0.75f, 0.12f, 0.1f, 1},  {0.15f, 0.3f, 0.65f, 1}, {0.9f, 0.9f, 0.92f, 1},
                                 {0.12f, 0.12f, 0.14f, 1}, {0.95f, 0.7f, 0.1f, 1},  {0.2f, 0.5f, 0.3f, 1},
                                 {0.55f, 0.56f, 0.6f, 1},  {0.5f, 0.2f, 0.45f, 1}};

// The counts of the lanes when the bench asks for `total` cars: by length.
std::vector<int32_t> CarsByLength(const TrafficFlow& flow, int32_t total) {
  std::vector<int32_t> cars(flow.LaneCount(), 0);
  double length = 0.0;
  for (size_t l = 0; l < flow.LaneCount(); ++l) length += flow.LaneLength(static_cast<int32_t>(l));
  if (length <= 0.0) return cars;
  double carried = 0.0;
  int32_t given = 0;
  for (size_t l = 0; l < flow.LaneCount(); ++l) {
    // Rounding the running total instead of each share keeps the sum exact: 10 cars on three equal
    // lanes carry 3.33, 6.67 and 10, rounded to 3, 7 and 10, giving 3, 4 and 3.
    carried += total * flow.LaneLength(static_cast<int32_t>(l)) / length;
    const int32_t upTo = static_cast<int32_t>(std::lround(carried));
    cars[l] = upTo - given;
    given = upTo;
  }
  return cars;
}

}  // namespace

void BuildTraffic(platform::Engine& engine, platform::Object& parent, const TrafficDef& def,
                  MaterialSet& materials, const ParkedBodies& bodies) {
  if (def.lanes.empty()) return;
  platform::Object& root = engine.CreateObject("Traffic", &parent.GetTransform());
  auto* traffic = root.AddComponent<Traffic>();
  std::vector<int32_t> counts;
  for (const TrafficLaneDef& lane : def.lanes) {
    std::vector<glm::vec2> loop;
    for (const glm::vec3& p : lane.points) loop.push_back({p.x, p.z});
    // Only accepted lanes add a count, which keeps counts in step with the flow's lane indices.
    if (traffic->flow.AddLane(loop) >= 0) counts.push_back(lane.cars);
  }
  for (const TrafficCrossingDef& crossing : def.crossings)
    traffic->flow.AddCrossing({crossing.position.x, crossing.position.z}, crossing.radius);
  if (Traffic::carsOverride >= 0) counts = CarsByLength(traffic->flow, Traffic::carsOverride);
  traffic->flow.Populate(counts, def.seed, def.speed);

  const auto& cars = traffic->flow.Cars();
  for (size_t i = 0; i < cars.size(); ++i) {
    ParkedVehicleDef look;
    // 5 and the 8 paints share no factor, so eight cars in a row get eight different paints; the
    // seed shifts the start.
    look.color = kPaints[(i * 5 + def.seed) % std::size(kPaints)];
    BuildParkedVehicle(engine, root, look, i, materials, bodies);
    // The car just built is taken as the root's last child, so nothing else may be added under
    // root in between.
    platform::Object& car = root.GetTransform().GetChild(root.GetTransform().ChildCount() - 1).GetObject();
    car.SetName("Traffic Car " + std::to_string(i));
    car.AddComponent<platform::Rigidbody>()->SetKinematic(true);
    traffic->cars.push_back(&car);
    if (i == 0) traffic->height = car.GetTransform().Position().y;
  }
  traffic->Place();
}
