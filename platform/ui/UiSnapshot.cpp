/*
 * Walks the object tree depth first from each object without a parent, copying names and states
 * into the snapshot's lists, so the result holds no pointers into the scene.
 */
#include "platform/ui/UiSnapshot.h"

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

bool IsPanelName(std::string_view name) {
  constexpr std::string_view suffix = "Panel";
  // The size check comes first: on a shorter name the unsigned subtraction would wrap and substr
  // would throw.
  return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

void Visit(Object& object, UiSnapshot& out) {
  // Returning here drops the whole branch, so a child with its own RectTransform is still left out
  // when its parent has none.
  if (!object.ActiveInHierarchy() || object.IsDestroyPending() || !object.GetComponent<RectTransform>())
    return;
  if (IsPanelName(object.Name())) out.panels.push_back(object.Name());
  if (const Button* button = object.GetComponent<Button>(); button && button->IsActiveAndEnabled())
    out.buttons.push_back({object.Name(), button->interactable});
  if (const Text* text = object.GetComponent<Text>(); text && text->IsActiveAndEnabled())
    out.texts.push_back({object.Name(), text->text});
  for (Transform* child : object.GetTransform().Children()) Visit(child->GetObject(), out);
}

}  // namespace

UiSnapshot TakeUiSnapshot(const Engine& engine) {
  // Roots in the engine's object order, as the front end lays them out.
  UiSnapshot snapshot;
  for (const auto& object : engine.Objects())
    if (!object->GetTransform().Parent()) Visit(*object, snapshot);
  return snapshot;
}

}  // namespace platform
