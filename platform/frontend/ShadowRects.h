#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// A rectangle of shadow-map texels, `max` exclusive.
struct TexelRect {
  glm::ivec2 min{0}, max{0};

  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  long Area() const { return Empty() ? 0 : static_cast<long>(max.x - min.x) * (max.y - min.y); }
  bool Overlaps(const TexelRect& other) const;
};

// Where what moves was and is in the shadow map, as few rectangles as keep the
// repair small: each is cleared and drawn again from the still casters before
// the moving ones go over it. Clips to a map of `size` texels, drops what
// falls outside and merges rectangles closer than `gap` texels until none are.
void MergeTexelRects(std::vector<TexelRect>& rects, int gap, int size);

}  // namespace platform
