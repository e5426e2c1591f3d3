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
  if (axis == "Horizontal") digital = held({"D", "Right"}) - held({"A", "Left"});
  else if (axis == "Vertical") digital = held({"W", "Up"}) - held({"S", "Down"});
  else if (axis == "Jump") digital = held({"Space"});
  else if (axis == "Fire2") digital = held({"LeftAlt"});
  else if (axis == "Fire3") digital = held({"LeftShift"});
  auto it = analog_.find(axis);
  const float analog = it == analog_.end() ? 0.0f : it->second;
  return std::fabs(analog) > std::fabs(digital) ? analog : digital;
}

void Input::SetAnalogAxis(std::string_view axis, float value) {
  analog_.insert_or_assign(std::string(axis), value);
}

void Input::BeginFrame(Engine&) {
  down_.clear();
  up_.clear();
  // A press and a release reported between two frames still give one frame
  // of "down": a tap must never be lost.
  for (const std::string& key : pressed_) {
    if (!held_.count(key)) down_.insert(key);
    held_.insert(key);
  }
  for (const std::string& key : released_) {
    if (pressed_.count(key) && down_.count(key)) continue;  // released next frame
    if (held_.erase(key)) up_.insert(key);
  }
  std::set<std::string, std::less<>> carried;
  for (const std::string& key : released_)
    if (pressed_.count(key) && down_.count(key)) carried.insert(key);
  pressed_.clear();
  released_ = std::move(carried);
}

}  // namespace platform
