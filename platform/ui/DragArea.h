#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace platform {

// A region that hands every drag of a pointer over it, unchanged, to its
// bindings (the chase camera orbits with it). Pressed while a pointer holds it.
class DragArea : public Component {
 public:
  std::vector<std::function<void(glm::vec2 delta)>> onDrag;  // window pixels, y up
  std::vector<std::function<void()>> onEnd;
  bool IsPressed() const { return pressed_; }

  void Begin() { pressed_ = true; }
  void Drag(glm::vec2 delta) {
    auto bindings = onDrag;
    for (auto& binding : bindings) binding(delta);
  }
  void End() {
    pressed_ = false;
    auto bindings = onEnd;
    for (auto& binding : bindings) binding();
  }

 private:
  bool pressed_ = false;
};

}  // namespace platform
