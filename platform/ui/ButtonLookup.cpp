/*
 * Lets scripts and tests work the UI by object name. Each function walks the engine's objects in
 * order, acts on the first match and goes through the control's own methods, so the same bindings
 * run as for a real pointer.
 */
#include "platform/ui/ButtonLookup.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"

namespace platform {

bool ClickButtonNamed(Engine& engine, std::string_view name) {
  for (const auto& object : engine.Objects()) {
    if (object->Name() != name || !object->ActiveInHierarchy()) continue;
    // Returning at once ends the walk over the objects before anything a binding changed can
    // affect it.
    if (auto* button = object->GetComponent<Button>(); button && button->interactable) return button->Click();
  }
  return false;
}

bool AnyButtonNamed(const Engine& engine, std::string_view name) {
  // Hidden and non-interactable buttons count too; only objects about to be destroyed are left
  // out.
  for (const auto& object : engine.Objects())
    if (object->Name() == name && !object->IsDestroyPending() && object->GetComponent<Button>()) return true;
  return false;
}

bool DragSliderNamed(Engine& engine, std::string_view name, float value) {
  for (const auto& object : engine.Objects()) {
    if (object->Name() != name || !object->ActiveInHierarchy()) continue;
    if (auto* slider = object->GetComponent<Slider>(); slider && slider->IsActiveAndEnabled()) {
      // The press and release bindings fire even when the value stays the same; the change
      // bindings do not.
      slider->PointerDown();
      slider->SetValue(value);
      slider->PointerUp();
      return true;
    }
  }
  Log::Error("no active slider named '" + std::string(name) + "' to move");
  return false;
}

bool PickDropdownNamed(Engine& engine, std::string_view name, int index) {
  for (const auto& object : engine.Objects()) {
    if (object->Name() != name || !object->ActiveInHierarchy()) continue;
    if (auto* dropdown = object->GetComponent<Dropdown>(); dropdown && dropdown->IsActiveAndEnabled()) {
      dropdown->Show();
      // A successful Pick closes the list itself. A refused one leaves it open, hence the Hide
      // below.
      if (dropdown->Pick(index)) return true;
      dropdown->Hide();
      Log::Error("dropdown '" + std::string(name) + "' has no entry " + std::to_string(index));
      return false;
    }
  }
  Log::Error("no active dropdown named '" + std::string(name) + "' to pick from");
  return false;
}

}  // namespace platform
