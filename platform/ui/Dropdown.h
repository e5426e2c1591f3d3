#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {

class Text;

// A list of options of which one is selected. A tap on the dropdown opens its
// list below it, one button per option ("Item 0", "Item 1", ...); a tap on an
// option selects it and closes the list, a second tap on the dropdown closes
// it unchanged. The caption shows the selected option. Scene builders give it
// a Button that calls Toggle, a caption label and a list object (hidden) to
// hold the items; the dropdown's own rectangle sizes each item.
class Dropdown : public Component {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;  // shows the selected option; may be empty
  Ref<Object> list;       // shown while open; the items are built into it
  glm::vec4 itemColor{0.227f, 0.431f, 0.647f, 1.0f};
  glm::vec4 selectedColor{1.0f, 0.706f, 0.0f, 1.0f};
  // Told the new index whenever the selection changes (not when it stays).
  std::vector<std::function<void(int)>> onValueChanged;

  // Index of the selected option; 0 when there are none.
  int Value() const { return value_; }
  // Selects `index`, kept within the options, and tells the listeners when
  // that changed the selection. The caption follows.
  void SetValue(int index);
  // Selects without telling anyone (a screen showing a stored choice).
  void SetValueWithoutNotify(int index);
  // Puts the selected option's text into the caption.
  void RefreshShownValue();

  bool IsExpanded() const { return list && list->ActiveSelf(); }
  void Show();
  void Hide();
  void Toggle() { IsExpanded() ? Hide() : Show(); }
  // What a tap on item `index` does: selects it and closes the list.
  // False (nothing changes) when there is no such option.
  bool Pick(int index);

  void Awake() override { RefreshShownValue(); }
  void OnDisable() override { Hide(); }

 private:
  int Clamped(int index) const;
  void ClearItems();

  int value_ = 0;
};

}  // namespace platform
