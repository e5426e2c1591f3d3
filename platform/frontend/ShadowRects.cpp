#include "platform/frontend/ShadowRects.h"

#include <algorithm>

#include <glm/common.hpp>

namespace platform {

bool TexelRect::Overlaps(const TexelRect& other) const {
  return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
}

void MergeTexelRects(std::vector<TexelRect>& rects, int gap, int size) {
  for (TexelRect& r : rects) {
    r.min = glm::clamp(r.min, glm::ivec2(0), glm::ivec2(size));
    r.max = glm::clamp(r.max, glm::ivec2(0), glm::ivec2(size));
  }
  std::erase_if(rects, [](const TexelRect& r) { return r.Empty(); });
  // A handful of rectangles a frame (the vehicle's parts, a few spinning
  // coins), so pairwise passes until nothing merges are cheap.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size(); ++i) {
      const TexelRect grown{rects[i].min - gap, rects[i].max + gap};
      for (size_t j = i + 1; j < rects.size(); ++j) {
        if (!grown.Overlaps(rects[j])) continue;
        rects[i].min = glm::min(rects[i].min, rects[j].min);
        rects[i].max = glm::max(rects[i].max, rects[j].max);
        rects.erase(rects.begin() + static_cast<long>(j));
        merged = true;
        break;
      }
      if (merged) break;
    }
  }
}

}  // namespace platform
