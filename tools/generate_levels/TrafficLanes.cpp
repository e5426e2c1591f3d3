/*
 * Builds looping car traffic for a street grid as JSON. Each block gets a candidate loop inside
 * its four junctions, and a ring may run round the whole grid. A candidate is rounded first, then
 * sampled and measured against the sampled `keepClear` path, and is dropped whole if it comes too
 * near. Loops that pass add their junctions to one shared set, from which the crossings are
 * written at the end.
 */
#include "TrafficLanes.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

// A closed loop with its corners rounded: each corner a curve from `radius`
// before it to `radius` after, in a few short steps.
std::vector<vec2> RoundedLoop(const std::vector<vec2>& corners, float radius) {
  // Each corner becomes a quadratic curve of seven points with the corner as its control point, so
  // the line cuts inside it: at a right angle by about 0.35 of `radius`. Neighbouring corners must
  // differ, or normalize divides by zero, and lie at least two radii apart, or their curves
  // overlap.
  std::vector<vec2> out;
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting keeps the unsigned index from wrapping at i = 0.
    const vec2 before = corners[(i + n - 1) % n], at = corners[i], after = corners[(i + 1) % n];
    const vec2 a = at + glm::normalize(before - at) * radius, b = at + glm::normalize(after - at) * radius;
    constexpr int kSteps = 6;
    for (int k = 0; k <= kSteps; ++k) {
      const float t = static_cast<float>(k) / kSteps;
      out.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * at + t * t * b);
    }
  }
  return out;
}

// Points every metre along a polyline (closed or not).
std::vector<vec2> Samples(const std::vector<vec2>& points, bool closed) {
  std::vector<vec2> out;
  // For an empty open line this subtraction wraps to a huge count; the size test in the loop
  // condition stops it.
  const size_t segments = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < segments && points.size() > 1; ++i) {
    const vec2 a = points[i], b = points[(i + 1) % points.size()];
    // A 2.5 m segment gets three steps; coincident points still get one, which avoids dividing by
    // zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b))));
    for (int k = 0; k < steps; ++k) out.push_back(a + (b - a) * (static_cast<float>(k) / steps));
  }
  if (!closed && !points.empty()) out.push_back(points.back());
  return out;
}

bool KeepsClear(const std::vector<vec2>& loop, const std::vector<vec2>& route, float clearance) {
  for (const vec2& p : Samples(loop, true))
    for (const vec2& q : route)
      if (glm::distance(p, q) < clearance) return false;
  return true;
}

Json Lane(const std::vector<vec2>& loop, int cars) {
  Json points = Json::array();
  for (const vec2& p : loop) points.push_back(Point3(p));
  return {{"points", points}, {"cars", cars}};
}

}  // namespace

Json TrafficLanes(const StreetGrid& g, const std::vector<vec2>& keepClear, const TrafficPlan& plan) {
  const std::vector<vec2> route = keepClear.size() > 1 ? Samples(keepClear, false) : keepClear;
  Json lanes = Json::array();
  // Neighbouring loops share junctions; the set keeps one of each, in a fixed order.
  std::set<std::pair<int, int>> junctions;
  const float l = g.lane;
  for (int j = g.jMin; j < g.jMax; ++j)
    for (int i = g.iMin; i < g.iMax; ++i) {
      const vec2 lo = g.Node(i, j), hi = g.Node(i + 1, j + 1);
      // Up the west side, along the north, down the east, back along the south.
      const std::vector<vec2> loop = RoundedLoop(
          {{lo.x + l, lo.y + l}, {lo.x + l, hi.y - l}, {hi.x - l, hi.y - l}, {hi.x - l, lo.y + l}},
          plan.cornerRadius);
      if (!KeepsClear(loop, route, plan.clearance)) continue;
      lanes.push_back(Lane(loop, plan.carsPerBlock));
      for (int di = 0; di <= 1; ++di)
        for (int dj = 0; dj <= 1; ++dj) junctions.insert({i + di, j + dj});
    }
  if (plan.carsOnRing > 0) {
    const vec2 lo = g.Node(g.iMin, g.jMin), hi = g.Node(g.iMax, g.jMax);
    // The other way round, in the outer lanes: east along the south side first.
    const std::vector<vec2> ring =
        RoundedLoop({{lo.x - l, lo.y - l}, {hi.x + l, lo.y - l}, {hi.x + l, hi.y + l}, {lo.x - l, hi.y + l}},
                    plan.cornerRadius);
    if (KeepsClear(ring, route, plan.clearance)) {
      lanes.push_back(Lane(ring, plan.carsOnRing));
      for (int i = g.iMin; i <= g.iMax; ++i) junctions.insert({i, g.jMin}), junctions.insert({i, g.jMax});
      for (int j = g.jMin; j <= g.jMax; ++j) junctions.insert({g.iMin, j}), junctions.insert({g.iMax, j});
    }
  }
  if (lanes.empty()) return nullptr;
  Json crossings = Json::array();
  // The radius reaches a metre past the kerb line: a 14 m road gives 8.
  for (const auto& [i, j] : junctions)
    crossings.push_back({{"position", Point3(g.Node(i, j))}, {"radius", Rounded(g.road * 0.5f + 1.0f)}});
  return {{"seed", plan.seed}, {"speed", plan.speed}, {"lanes", lanes}, {"crossings", crossings}};
}
