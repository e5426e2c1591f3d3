#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/frontend/WorldDrawItem.h"

namespace platform {

// The order opaque things are drawn in. A software rasteriser tests depth
// before it shades and skips a block of pixels that is hidden already, so
// what hides others goes first. Standing things go near to far by their
// nearest point, not their centre: a long building beside the street starts
// next to the camera though its centre is far off, and a shop floor a little
// proud of its building is nearer than the walls it covers. A slab lying low
// and flat (the ground, a road, a pavement, road paint) hides almost nothing
// but lies under everything: floors come after the rest, the highest first,
// so paint goes before the road under it and the road before the ground.
// Drawn by centre distance, every pixel of the street was shaded about twice.
// The lowest floors (the ground) come last of all, in a list of their own:
// far off, where the depth buffer can no longer part a road from the ground
// a few millimetres under it, the ground must lose the tie.
struct OpaqueOrder {
  std::vector<const WorldDrawItem*> standing;                 // nearest point first
  std::vector<const WorldDrawItem*> floors;                   // highest top first
  std::vector<const WorldDrawItem*> ground;                   // the floors with the lowest top, near to far
  std::vector<std::pair<float, const WorldDrawItem*>> keyed;  // the sort's own, kept with its capacity
};

// Metres between floors' tops that count as one level.
inline constexpr float kSameLevel = 0.001f;

// A box or a round shape low down whose height is small against its
// breadth, however it is turned: the ground, roads, road paint, a pavement.
// Content meshes and quads are never floors (their extent is not the unit
// box's).
bool IsFloor(const WorldDrawItem& item);
// The world height of the item's highest point, metres.
float TopOf(const WorldDrawItem& item);
// The top of the lowest floor among `items` (the ground's), if any.
std::optional<float> GroundLevel(const std::vector<WorldDrawItem>& items);
// Metres from `eye` to the nearest point of the item's box (of its sphere for
// content meshes and quads); 0 inside.
float NearestDistance(const WorldDrawItem& item, const glm::vec3& eye);

// Sorts the lists into drawing order for a view from `eye`, moving the
// lowest of `floors` (within a millimetre) into `ground`.
void SortForDrawing(OpaqueOrder& order, const glm::vec3& eye);

}  // namespace platform
