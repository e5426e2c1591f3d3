#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform {

// A text label. The front end draws it; tests read `text`.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 30.0f;  // reference-resolution pixels
  bool bold = false;
  glm::vec4 color{1.0f};
};

}  // namespace platform
