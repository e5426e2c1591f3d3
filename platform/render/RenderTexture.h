#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace platform {

// An image a camera draws into instead of the window (a mini-map), shown by
// UI raw images that hold the same texture. Shared by the camera and the
// images; the renderer keeps its pixels while anyone holds it.
struct RenderTexture {
  std::string name;
  glm::ivec2 size{256, 256};  // pixels
};

}  // namespace platform
