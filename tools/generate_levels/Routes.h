#pragma once

#include <utility>
#include <vector>

#include "Sketch.h"
#include "StreetGrid.h"

// Where a route over a grid goes: junction to junction, turning at some.
struct StreetRoute {
  std::vector<std::pair<int, int>> nodes;  // junctions passed, in order
  std::vector<glm::ivec2> headings;        // of each leg between two nodes
};

inline glm::ivec2 RightOf(glm::ivec2 h) { return {h.y, -h.x}; }
inline vec2 ToPlan(glm::ivec2 v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

// A route from junction (0, 0), heading +z, that turns `turns` times, stays
// within columns iRange and rows 0..jMax, and never comes back to a junction
// it passed. The first leg runs `firstLeg` segments, the others one or two.
StreetRoute PlanStreets(Random& random, int turns, int firstLeg, glm::ivec2 iRange, int jMax);

// The columns and the last row of the junctions a route passes (it starts at (0, 0)).
struct RouteSpan {
  int iMin = 0, iMax = 0, jMax = 0;
};
RouteSpan SpanOf(const StreetRoute& route);

// Starts the sketch's corners at (0, 0) heading +z and adds a corner at each
// junction where the route turns, in the lane, rounded by `rightRadius` for
// a right turn and `leftRadius` for a left one. Returns how many turns.
int AddTurns(Sketch& s, const StreetGrid& g, const StreetRoute& route, float rightRadius, float leftRadius);

// Where a vehicle keeping `g.lane` right of the centre line turns from
// heading `in` to heading `out` at junction `node`.
vec2 LaneCorner(const StreetGrid& g, vec2 node, glm::ivec2 in, glm::ivec2 out);

// Where the lines p + s·u and q + t·v cross.
vec2 Meet(vec2 p, vec2 u, vec2 q, vec2 v);

// Hurdles beside the long straights of the route, never in its way.
void PlaceHurdles(Sketch& s, int count);

// Coins in threes along the straights of the route, and a gift on one.
void PlaceCoinsAndGift(Sketch& s, int groups);
