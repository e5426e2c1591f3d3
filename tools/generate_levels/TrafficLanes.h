#pragma once

#include <cstdint>
#include <vector>

#include "StreetGrid.h"

// The moving cars of a town: a lane round every block between the grid's
// junctions, driven on the right with the block on the right, and (for
// `carsOnRing` > 0) one round the outside of the whole grid in the outer
// lanes. A lane that comes within `clearance` metres of `keepClear` (the
// player's route, or the way the built-in driver takes) is left out, so the
// cars never meet that drive; every junction a lane passes is a crossing.
struct TrafficPlan {
  int carsPerBlock = 2;
  int carsOnRing = 0;
  float speed = 8.0f;  // m/s, a town's speed
  float cornerRadius = 6.0f;
  float clearance = 7.0f;
  uint32_t seed = 1;
};

Json TrafficLanes(const StreetGrid& grid, const std::vector<vec2>& keepClear, const TrafficPlan& plan);
