#include "platform/ui/ButtonLookup.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace platform {

bool ClickButtonNamed(Engine& engine, std::string_view name) {
  for (const auto& object : engine.Objects()) {
    if (object->Name() != name || !object->ActiveInHierarchy()) continue;
    if (auto* button = object->GetComponent<Button>(); button && button->interactable)
      return button->Click();
  }
  return false;
}

bool AnyButtonNamed(const Engine& engine, std::string_view name) {
  for (const auto& object : engine.Objects())
    if (object->Name() == name && !object->IsDestroyPending() && object->GetComponent<Button>()) return true;
  return false;
}

bool DragSliderNamed(Engine& engine, std::string_view name, float value) {
  for (const auto& object : engine.Objects()) {
    if (object->Name() != name || !object->ActiveInHierarchy()) continue;
    if (auto* slider = object->GetComponent<Slider>(); slider && slider->IsActiveAndEnabled()) {
      slider->PointerDown();
      slider->SetValue(value);
      slider->PointerUp();
      return true;
    }
  }
  Log::Error("no active slider named '" + std::string(name) + "' to move");
  return false;
}

}  // namespace platform
