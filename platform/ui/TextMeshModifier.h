#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform {

// One corner of a glyph quad of a text's mesh: where it is on the screen
// (pixels, y up) and its colour.
struct UiVertex {
  glm::vec2 position{0.0f};
  glm::vec4 color{1.0f};
};

// A component on a text's object that changes the text's mesh each time the
// UI builds it (colours, offsets). The UI calls every enabled one on the
// object, in component order, with all the text's vertices; a modifier may
// move and recolour them but keeps their number.
class TextMeshModifier : public Component {
 public:
  virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;
};

}  // namespace platform
