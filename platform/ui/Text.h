#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

// A text label. The front end draws it; tests read `text`.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 30.0f;  // reference-resolution pixels
  bool bold = false;
  glm::vec4 color{1.0f};
  // Legible over any background: a dark outline this wide round every glyph
  // (as far as the font's distance field reaches) and, when not zero, a soft
  // dark copy of the text this far off (x right, y up) under it; both in
  // reference-resolution pixels.
  float outline = 2.0f;
  glm::vec2 shadow{0.0f};
};

// Sets a label's text if the label is still there.
inline void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace platform
