#pragma once

#include <string>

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
};

// Sets a label's text if the label is still there.
inline void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace platform
