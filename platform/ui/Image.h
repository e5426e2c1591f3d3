#pragma once

#include <algorithm>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform {

// A UI image: a sprite tinted by a colour, optionally filled only in part
// (gauges). fillAmount is a fraction kept within 0..1.
class Image : public Component {
 public:
  std::string sprite;
  glm::vec4 color{1.0f};

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
