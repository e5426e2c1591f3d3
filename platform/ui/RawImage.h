#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderTexture.h"

namespace platform {

// A UI element that shows what a camera drew into a render texture, tinted,
// optionally cut to the circle that fits its rectangle (a round mini-map).
class RawImage : public Component {
 public:
  std::shared_ptr<RenderTexture> texture;
  glm::vec4 color{1.0f};
  bool round = false;
};

}  // namespace platform
