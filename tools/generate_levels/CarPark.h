#pragma once

#include "StreetGrid.h"

// A car park's own frame: x to the right, z in from its gate on the street.
struct LotFrame {
  vec2 origin, forward, right;
  vec2 At(float x, float z) const { return origin + right * x + forward * z; }
  float Yaw(vec2 localDir) const { return YawOf(right * localDir.x + forward * localDir.y); }
};

struct LotPlan {
  float bayWidth = 3.4f;   // line to line
  float occupied = 0.3f;   // share of the other bays taken
  int neighbours = 0;      // of the target bay's two neighbours, how many are taken
  bool barrierArm = true;  // an arm at the gate; else only the place for one is kept
};

struct TargetBay {
  vec2 centre;
  float yaw;
  glm::vec3 size;
};

// A car park filling a block: two rows along the aisle from the gate, two
// more along the side walls, a wall round it. Adds to the route the turn
// from the lane line (through `laneAt` along `heading`) into the gate, up
// the aisle and into the target bay, which it returns.
TargetBay DrawCarPark(Sketch& s, const StreetGrid& g, const LotFrame& lot, const LotPlan& plan, vec2 laneAt,
                      vec2 heading, float entranceRadius);
