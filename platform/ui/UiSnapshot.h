#pragma once

#include <string>
#include <vector>

namespace platform {

class Engine;

// What the UI shows right now, for scripts and tests that read the screen:
// every element that is active and laid out (an unbroken chain of
// RectTransforms up to a canvas root), parents before children. A panel is
// such an element whose name ends in "Panel", as scene builders name them.
struct UiSnapshot {
  struct ButtonState {
    std::string name;
    bool interactable = true;
  };
  struct TextState {
    std::string name;  // the text's object
    std::string text;
  };
  std::vector<std::string> panels;
  std::vector<ButtonState> buttons;
  std::vector<TextState> texts;
};

UiSnapshot TakeUiSnapshot(const Engine& engine);

}  // namespace platform
