#pragma once

#include <functional>
#include <optional>

#include "StreetGrid.h"

// What stands in one block of a container yard.
enum class YardUse { Containers, Warehouse, Kept };

// A container yard on a grid of wide lanes, with a quay, water, ships and
// gantry cranes along its west side (left of the lowest column of lanes),
// and a fence round the rest. Returns the x of the quay's edge.
// `southGateX`, when set, opens the south fence there for a road in.
float DrawYard(Sketch& sketch, const StreetGrid& grid, const std::function<YardUse(int, int)>& use,
               std::optional<float> southGateX = std::nullopt);

// Rows of container stacks filling a rectangle.
void DrawContainers(Sketch& sketch, vec2 centre, vec2 size, int maxStack);

// A dock for trucks: a warehouse at the back of the block beside the lane
// from `middle`, loading bays in front of it. The route turns into bay
// `index` from the far side of the lane. Returns the bay (centre, yaw, size).
struct Dock {
  vec2 centre;
  float yaw;
  glm::vec3 size;
};
Dock DrawDock(Sketch& s, const StreetGrid& g, vec2 middle, vec2 heading, float sideSign, float bayWidth,
              float occupied, bool routeIn);
