/*
 * Keeps a dropdown's selected index, its caption and its pop-up list in step. Show builds one
 * button per option under the list object, a tap on one goes through Pick, and Pick selects by way
 * of SetValue and then closes the list with Hide. The items exist only for one opening; the index
 * and the options outlive them.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// With three options, 7 becomes 2 and -1 becomes 0. The empty case returns early because clamp
// needs an upper bound no lower than 0.
int Dropdown::Clamped(int index) const {
  if (options.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamped(index);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  const int next = Clamped(index);
  if (next == value_) return;
  // The value and caption are updated before the listeners run, so a listener that reads the
  // dropdown sees the new selection.
  value_ = next;
  RefreshShownValue();
  auto bindings = onValueChanged;  // a binding may rebuild the screen
  for (auto& binding : bindings) binding(value_);
}

void Dropdown::RefreshShownValue() {
  // The options may have been replaced by a shorter list since the selection was made; the caption
  // is then blank.
  if (Text* caption = captionText.Get())
    caption->text = value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : "";
}

bool Dropdown::Pick(int index) {
  // Checked before SetValue, which would otherwise clamp a bad index and select the last option.
  if (index < 0 || index >= static_cast<int>(options.size())) return false;
  SetValue(index);
  Hide();
  return true;
}

void Dropdown::ClearItems() {
  Object* holder = list.Get();
  if (!holder) return;
  // Only children with the item prefix go, so other content of the list object stays.
  for (Transform* child : holder->GetTransform().Children())
    if (child->GetObject().Name().starts_with("Item ")) child->GetObject().Destroy();
}

// The items are made afresh at each opening, so they always show the current
// options; the list's rectangle grows downwards to hold them all.
void Dropdown::Show() {
  Object* holder = list.Get();
  if (!holder || !IsActiveAndEnabled()) return;
  ClearItems();
  const RectTransform* own = GetObject().GetComponent<RectTransform>();
  const glm::vec2 itemSize = own ? own->size : glm::vec2(300.0f, 80.0f);
  const float gap = 6.0f;
  if (auto* rect = holder->GetComponent<RectTransform>())
    rect->size = {itemSize.x + 2 * gap, (itemSize.y + gap) * static_cast<float>(options.size()) + gap};
  Engine& engine = GetEngine();
  // The click bindings hold a Ref and look the dropdown up at each tap, so a tap does nothing once
  // it is gone.
  Ref<Dropdown> self = this;
  for (size_t i = 0; i < options.size(); ++i) {
    Object& item = engine.CreateObject("Item " + std::to_string(i), &holder->GetTransform());
    auto* rect = item.AddComponent<RectTransform>();
    rect->anchor = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->size = itemSize;
    // Offsets run down from the list's top edge. With items 80 high the first sits at -6 and the
    // second at -92, and three items need a list 264 high.
    rect->offset = {0.0f, -gap - (itemSize.y + gap) * static_cast<float>(i)};
    auto* face = item.AddComponent<Image>();
    face->sprite = "button";
    face->color = static_cast<int>(i) == value_ ? selectedColor : itemColor;
    const int index = static_cast<int>(i);
    item.AddComponent<Button>()->onClick.push_back([self, index] {
      if (Dropdown* d = self.Get()) d->Pick(index);
    });
    Object& label = engine.CreateObject("Item " + std::to_string(i) + " Label", &item.GetTransform());
    auto* labelRect = label.AddComponent<RectTransform>();
    labelRect->size = itemSize;
    auto* text = label.AddComponent<Text>();
    text->text = options[i];
    text->bold = true;
    if (const Text* caption = captionText.Get()) text->fontSize = caption->fontSize;
  }
  holder->SetActive(true);
}

void Dropdown::Hide() {
  Object* holder = list.Get();
  if (!holder || !holder->ActiveSelf()) return;
  holder->SetActive(false);
  ClearItems();
}

}  // namespace platform
