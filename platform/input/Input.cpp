/*
 * Turns key and pointer reports that arrive at any moment into a state that stays fixed for a
 * frame. Reports collect in pressed and released sets, and BeginFrame folds them into the down,
 * held and up sets that the getters and GetAxis read. Analog values bypass this step and are seen
 * as soon as they are set.
 */
#include "platform/input/Input.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

Input& Input::Of(Engine& engine) {
  if (Input* input = engine.GetSystem<Input>()) return *input;
  return engine.AddSystem<Input>();
}

float Input::GetAxis(std::string_view axis) const {
  auto held = [this](std::initializer_list<const char*> keys) {
    for (const char* k : keys)
      if (GetKey(k)) return 1.0f;
    return 0.0f;
  };
  float digital = 0.0f;
  if (held_.empty()) {
    // No key is down: no button counts, whatever the axis.
  } else if (axis == "Horizontal") {
    // Opposite keys cancel out: D and A together give 1 - 1 = 0.
    digital = held({"D", "Right"}) - held({"A", "Left"});
  } else if (axis == "Vertical") {
    digital = held({"W", "Up"}) - held({"S", "Down"});
  } else if (axis == "Jump") {
    digital = held({"Space"});
  } else if (axis == "Fire2") {
    digital = held({"LeftAlt"});
  } else if (axis == "Fire3") {
    digital = held({"LeftShift"});
  }
  // GetKey already hides the keys while withheld; this hides the analog value too.
  if (withheld_) return 0.0f;
  float analog = 0.0f;
  for (const auto& [name, value] : analog_)
    if (name == axis) {
      analog = value;
      break;
    }
  // Magnitudes are compared so that a negative deflection counts: -0.6 with no key gives -0.6. On
  // a tie the keys win.
  return std::fabs(analog) > std::fabs(digital) ? analog : digital;
}

bool Input::IsKeyName(std::string_view key) {
  if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
  for (std::string_view name : {"Space", "Return", "Escape", "Tab", "Backspace", "Up", "Down", "Left",
                                "Right", "LeftShift", "LeftAlt"})
    if (key == name) return true;
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = 0;
    for (char c : key.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    // Rejects a leading zero, so "F1" and "F12" pass while "F0", "F01" and "F13" do not.
    return key[1] != '0' && n >= 1 && n <= 12;
  }
  return false;
}

void Input::SetAnalogAxis(std::string_view axis, float value) {
  for (auto& [name, held] : analog_)
    if (name == axis) {
      held = value;
      return;
    }
  analog_.emplace_back(std::string(axis), value);
}

void Input::BeginFrame(Engine& engine) {
  // Sampled once per frame. The sets below are still updated while input is withheld, so they are
  // current when the screen returns.
  withheld_ = engine.ScreenTaken();
  down_.clear();
  up_.clear();
  // A press and a release reported between two frames still give one frame
  // of "down": a tap must never be lost.
  for (const std::string& key : pressed_) {
    // A repeated press of a key already held is not a new "down".
    if (!held_.count(key)) down_.insert(key);
    held_.insert(key);
  }
  for (const std::string& key : released_) {
    if (pressed_.count(key) && down_.count(key)) continue;  // released next frame
    if (held_.erase(key)) up_.insert(key);
  }
  // A tap's release is kept for the next frame: W pressed and released between frames is down and
  // held now, then up in the following frame. This must be worked out before pressed_ is cleared.
  std::set<std::string, std::less<>> carried;
  for (const std::string& key : released_)
    if (pressed_.count(key) && down_.count(key)) carried.insert(key);
  pressed_.clear();
  released_ = std::move(carried);

  // The pointer the same way: a tap between two frames is one frame held.
  pointerDown_ = pointerPressed_ && !pointerHeld_;
  pointerPosition_ = pointerReported_;
  if (pointerPressed_)
    pointerHeld_ = true;
  else if (pointerReleased_)
    pointerHeld_ = false;
  pointerReleased_ = pointerPressed_ && pointerReleased_;
  pointerPressed_ = false;
}

}  // namespace platform
