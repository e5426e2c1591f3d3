/*
 * Recolours a text's vertices in two passes: the first finds their range along the chosen axis,
 * the second blends by position within it.
 */
#include "gameplay/TextGradient.h"

#include <algorithm>

void TextGradient::ModifyMesh(std::vector<platform::UiVertex>& vertices) {
  if (!IsActiveAndEnabled() || vertices.empty()) return;
  const auto along = [this](const platform::UiVertex& v) {
    return GradientType == Type::Vertical ? v.position.y : v.position.x;
  };
  float lo = along(vertices.front()), hi = lo;
  for (const platform::UiVertex& v : vertices) {
    lo = std::min(lo, along(v));
    hi = std::max(hi, along(v));
  }
  const float extent = hi - lo;
  for (platform::UiVertex& v : vertices) {
    // With a range of 10 to 30, a vertex at 25 gives 0.75; an Offset of 0.25 lowers that to 0.5.
    const float t = std::clamp((extent > 0.0f ? (along(v) - lo) / extent : 0.5f) - Offset, 0.0f, 1.0f);
    v.color = EndColor + (StartColor - EndColor) * t;
  }
}
