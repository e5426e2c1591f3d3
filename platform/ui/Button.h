#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

// A clickable button. Scene builders name a button's object after the
// operation its click calls ("Pause", "Restart"), so scripted input and tests
// can press it by name.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;

  // A click from a pointer, a touch or a script: runs the bindings when the
  // button is active, enabled and interactable. Returns whether it ran them.
  bool Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // Copy: a binding may rebuild the button's bindings or load a scene.
    auto bindings = onClick;
    for (auto& binding : bindings) binding();
    return true;
  }
};

}  // namespace platform
