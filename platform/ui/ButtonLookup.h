#pragma once

#include <string_view>

namespace platform {

class Engine;

// Clicks the first active, interactable button whose object has this name
// (scene builders name buttons after the operation they call). Returns false
// when there is none; the caller says what that means for it.
bool ClickButtonNamed(Engine& engine, std::string_view name);

// Whether any button of that name is in the scene, shown or not.
bool AnyButtonNamed(const Engine& engine, std::string_view name);

// Grabs the active slider of that name, moves it to `value` and lets go, as a
// finger would. Returns false, and logs, when there is none.
bool DragSliderNamed(Engine& engine, std::string_view name, float value);

// Opens the active dropdown of that name and taps its entry `index`, as a
// finger would. Returns false, and logs, when there is no such dropdown or
// no such entry (the list is closed again then, unchanged).
bool PickDropdownNamed(Engine& engine, std::string_view name, int index);

}  // namespace platform
