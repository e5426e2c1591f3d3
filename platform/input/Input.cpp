#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace platform {

Input& Input::Of(Engine& engine) {
  if (Input* input = engine.GetSystem<Input>()) return *input;
  return engine.AddSystem<Input>();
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
