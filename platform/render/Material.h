#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace platform {

// A texture by name: generated textures are made by the renderer from the name
// ("arrow_a", "asphalt"); tests compare names.
struct Texture {
  std::string name;
};

// Surface description shared between every renderer that holds it: changing a
// shared material's main texture changes all of them at once.
struct Material {
  std::string name;
  glm::vec4 color{1.0f};
  std::shared_ptr<const Texture> mainTexture;
  bool transparent = false;
  float emission = 0.0f;  // 0..1, glow for markers and triggers

  static std::shared_ptr<Material> Make(std::string name, glm::vec4 color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
  }
};

}  // namespace platform
