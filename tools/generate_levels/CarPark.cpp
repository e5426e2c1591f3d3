#include "CarPark.h"

#include <algorithm>
#include <cmath>

#include "Routes.h"

namespace {

// Rows of bays across a car park, seen from its own frame (x right, z in).
constexpr float kAisle = 4.0f;  // half the aisle's width
constexpr float kBayDepth = 5.5f;
constexpr float kRowsFrom = 9.0f;  // the first bay line, metres in from the street

}  // namespace

// A car park filling the block: two rows along the aisle from the entrance,
// two more along the side walls, a wall round it and a barrier at the gate.
// Leaves the route ending in one bay of the inner rows.
TargetBay DrawCarPark(Sketch& s, const StreetGrid& g, const LotFrame& lot, const LotPlan& plan, vec2 laneAt,
                      vec2 heading, float entranceRadius) {
  const float side = g.Interior();
  const float halfSide = side * 0.5f;
  const vec2 middle = lot.At(0, halfSide);
  s.Block("road", middle, {side, 0.01f, side}, 0, "Car Park");
  const float wallH = 1.2f;
  const float gate = 8.0f;
  const float wallYaw = lot.Yaw({0, 1});  // a box's own x runs along the lot's x
  s.Block("wall", lot.At(-(halfSide + gate) * 0.5f, 0.25f), {halfSide - gate, wallH, 0.4f}, wallYaw);
  s.Block("wall", lot.At((halfSide + gate) * 0.5f, 0.25f), {halfSide - gate, wallH, 0.4f}, wallYaw);
  s.Block("wall", lot.At(0, side - 0.25f), {side, wallH, 0.4f}, wallYaw);
  s.Block("wall", lot.At(-halfSide + 0.25f, halfSide), {0.4f, wallH, side - 0.8f}, wallYaw);
  s.Block("wall", lot.At(halfSide - 0.25f, halfSide), {0.4f, wallH, side - 0.8f}, wallYaw);
  if (plan.barrierArm)
    s.Barrier("Car Park Barrier", lot.At(0, 1.5f), lot.Yaw({0, 1}), 2.0f * gate - 2.0f);
  else
    s.BarrierSpot("Car Park Gate", lot.At(0, 1.5f), lot.Yaw({0, 1}), 2.0f * gate - 2.0f);

  const float w = plan.bayWidth;
  const float rowLength = side - kRowsFrom - 3.0f;
  const int bays = static_cast<int>(rowLength / w);
  const int target = s.random.Chance(0.5) ? 1 : -1;
  // A bay far enough in for the turn into it, not at the very end.
  int first = 0;
  while (kRowsFrom + w * (static_cast<float>(first) + 0.5f) < 14.0f) ++first;
  const int chosen = first + s.random.Below(std::max(1, bays - first - 1));
  const float zb = kRowsFrom + w * (static_cast<float>(chosen) + 0.5f);

  // The route: into the gate, up the aisle on the far side, round into the bay.
  const float aisleX = -2.4f * static_cast<float>(target);
  s.corners.push_back({Meet(laneAt, heading, lot.At(aisleX, 0), lot.forward), entranceRadius});
  s.corners.push_back({lot.At(aisleX, zb), 5.0f});
  const float bayX = kAisle + kBayDepth * 0.5f;
  s.corners.push_back({lot.At(static_cast<float>(target) * bayX, zb), 0});

  // Bays: the inner rows either side of the aisle, the outer rows by the walls.
  const glm::vec3 white{0.95f, 0.95f, 0.92f};
  struct Row {
    float x0, x1;  // from the aisle side to the back
    int sideSign;
  };
  const Row rows[] = {{kAisle, kAisle + kBayDepth, 1},
                      {kAisle, kAisle + kBayDepth, -1},
                      {halfSide - 0.5f - kBayDepth, halfSide - 0.5f, 1},
                      {halfSide - 0.5f - kBayDepth, halfSide - 0.5f, -1}};
  for (const Row& row : rows) {
    const bool inner = row.x0 == kAisle;
    const float sign = static_cast<float>(row.sideSign);
    for (int k = 0; k <= bays; ++k) {
      const float z = kRowsFrom + w * static_cast<float>(k);
      const bool targetEdge = inner && row.sideSign == target && (k == chosen || k == chosen + 1);
      if (!targetEdge) s.Line(lot.At(sign * row.x0, z), lot.At(sign * row.x1, z), 0.12f, 0, 0, white);
    }
    for (int k = 0; k < bays; ++k) {
      const float z = kRowsFrom + w * (static_cast<float>(k) + 0.5f);
      const float x = sign * (row.x0 + row.x1) * 0.5f;
      const bool isTarget = inner && row.sideSign == target && k == chosen;
      if (isTarget) continue;
      const bool neighbour = inner && row.sideSign == target && std::abs(k - chosen) == 1;
      bool taken = s.random.Chance(plan.occupied);
      if (neighbour) taken = (k < chosen ? plan.neighbours >= 1 : plan.neighbours >= 2);
      if (!taken) continue;
      const float yaw = lot.Yaw({s.random.Chance(0.7) ? sign : -sign, 0});
      const bool van = w >= 3.1f && !neighbour && s.random.Chance(0.12);
      if (s.Free(lot.At(x, z), van ? vec2(1.0f, 2.5f) : vec2(0.9f, 2.15f), yaw, 0.2f, 1.6f))
        s.Parked(lot.At(x, z), yaw, van);
    }
  }
  // Painted arrows' stand-ins: a give-way line at the gate.
  s.Line(lot.At(-gate + 1.0f, 3.0f), lot.At(gate - 1.0f, 3.0f), 0.3f, 0.6f, 0.4f, white);
  return {lot.At(static_cast<float>(target) * bayX, zb),
          lot.Yaw({static_cast<float>(target), 0}),
          {w - 0.3f, 2.0f, kBayDepth}};
}
