#include "Routes.h"

#include <algorithm>
#include <cmath>
#include <set>

// A route from junction (0, 0), heading +z, that turns `turns` times and
// never comes back to a junction it passed; its last leg ends beside the
// block the level ends in.
StreetRoute PlanStreets(Random& random, int turns, int firstLeg, glm::ivec2 iRange, int jMax) {
  for (;;) {
    StreetRoute r;
    r.nodes = {{0, 0}};
    glm::ivec2 heading{0, 1};
    std::set<std::pair<int, int>> seen{{0, 0}};
    bool ok = true;
    for (int leg = 0; leg <= turns && ok; ++leg) {
      if (leg > 0) heading = random.Chance(0.5) ? RightOf(heading) : -RightOf(heading);
      const int segments = leg == 0 ? firstLeg : 1 + random.Below(2);
      for (int k = 0; k < segments; ++k) {
        const auto [i, j] = r.nodes.back();
        const std::pair<int, int> next{i + heading.x, j + heading.y};
        if (seen.count(next) || next.first < iRange.x || next.first > iRange.y || next.second < 0 ||
            next.second > jMax) {
          ok = false;
          break;
        }
        seen.insert(next);
        r.nodes.push_back(next);
        r.headings.push_back(heading);
      }
    }
    if (ok && !r.headings.empty()) return r;
  }
}

RouteSpan SpanOf(const StreetRoute& route) {
  RouteSpan span;
  for (const auto& [i, j] : route.nodes) {
    span.iMin = std::min(span.iMin, i);
    span.iMax = std::max(span.iMax, i);
    span.jMax = std::max(span.jMax, j);
  }
  return span;
}

int AddTurns(Sketch& s, const StreetGrid& g, const StreetRoute& route, float rightRadius, float leftRadius) {
  s.corners.push_back({{0.0f, 0.0f}, 0});
  int turns = 0;
  // The drive starts heading +z towards junction (0, 0); headings[k] leaves nodes[k].
  for (size_t k = 0; k < route.headings.size(); ++k) {
    const glm::ivec2 before = k ? route.headings[k - 1] : glm::ivec2(0, 1);
    if (route.headings[k] == before) continue;
    const vec2 node = g.Node(route.nodes[k].first, route.nodes[k].second);
    const bool right = route.headings[k] == RightOf(before);
    s.corners.push_back({LaneCorner(g, node, before, route.headings[k]), right ? rightRadius : leftRadius});
    ++turns;
  }
  return turns;
}

// Corner of two lane lines: where a car driving `lane` right of the centre
// turns from heading `in` to heading `out` at junction `node`.
vec2 LaneCorner(const StreetGrid& g, vec2 node, glm::ivec2 in, glm::ivec2 out) {
  return node + ToPlan(RightOf(in)) * g.lane + ToPlan(RightOf(out)) * g.lane;
}

// Intersection of the lines p + s·u and q + t·v.
vec2 Meet(vec2 p, vec2 u, vec2 q, vec2 v) {
  const float den = u.x * v.y - u.y * v.x;
  const float s = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / den;
  return p + u * s;
}

// Hurdles beside the straight parts of the route, never in its way.
void PlaceHurdles(Sketch& s, int count) {
  const std::vector<vec2> route = s.Route();
  int placed = 0;
  for (int attempt = 0; attempt < 400 && placed < count; ++attempt) {
    const size_t i = 1 + static_cast<size_t>(s.random.Below(static_cast<int>(route.size()) - 1));
    const vec2 a = route[i - 1], b = route[i];
    if (glm::distance(a, b) < 20.0f) continue;  // only long straights
    const vec2 dir = glm::normalize(b - a), right(dir.y, -dir.x);
    const vec2 at = glm::mix(a, b, s.random.Between(0.2f, 0.8f)) +
                    right * (s.random.Chance(0.5) ? 1.0f : -1.0f) * s.random.Between(2.9f, 4.0f);
    const double pick = s.random.Unit();
    const char* kind = pick < 0.6 ? "cone" : pick < 0.85 ? "barrier" : "block";
    const float yaw = YawOf(dir);
    const vec2 half = kind[0] == 'c'                     ? vec2(0.23f)
                      : kind[0] == 'b' && kind[1] == 'a' ? vec2(1.0f, 0.18f)
                                                         : vec2(0.8f, 0.3f);
    if (!s.Free(at, half, yaw, 0.6f, 2.4f)) continue;
    s.Hurdle(kind, at, yaw);
    ++placed;
  }
}

// Coins in threes along the straights, and a gift somewhere on the way.
void PlaceCoinsAndGift(Sketch& s, int groups) {
  const std::vector<vec2> route = s.Route();
  std::vector<std::pair<vec2, vec2>> spots;  // where a group starts, and the way along
  for (size_t i = 1; i < route.size(); ++i) {
    const float len = glm::distance(route[i - 1], route[i]);
    const vec2 dir = (route[i] - route[i - 1]) / std::max(len, 1e-3f);
    // Not where the player stops or threads a gate: a coin there is no find.
    for (float t = 10.0f; t + 18.0f < len; t += 22.0f)
      if (!s.IsReserved(route[i - 1] + dir * t) && !s.IsReserved(route[i - 1] + dir * (t + 8.0f)))
        spots.push_back({route[i - 1] + dir * t, dir});
  }
  if (spots.empty()) return;
  const size_t step = std::max<size_t>(1, spots.size() / static_cast<size_t>(std::max(groups, 1)));
  int made = 0;
  for (size_t k = 0; k < spots.size() && made < groups; k += step, ++made)
    for (int c = 0; c < 3; ++c) s.Coin(spots[k].first + spots[k].second * (4.0f * static_cast<float>(c)));
  // Past the coins of the middle group, on the same straight.
  const auto& [at, dir] = spots[(spots.size() / 2 / step) * step];
  s.Gift(at + dir * 14.0f);
}
