#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Builds UI objects the way scene builders do: an object with a RectTransform
// under a parent, optionally with an Image, a Text or a Button.
inline platform::Object& UiElement(platform::Engine& engine, platform::Object* parent,
                                   const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                                   glm::vec2 size) {
  platform::Object& o = engine.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  auto* rect = o.AddComponent<platform::RectTransform>();
  rect->anchor = anchor;
  rect->offset = offset;
  rect->size = size;
  return o;
}

inline platform::Object& UiImage(platform::Engine& engine, platform::Object* parent, const std::string& name,
                                 glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  platform::Object& o = UiElement(engine, parent, name, anchor, offset, size);
  o.AddComponent<platform::Image>();
  return o;
}

// A button that counts its clicks into `clicks`.
inline platform::Button& UiButton(platform::Engine& engine, platform::Object* parent, const std::string& name,
                                  glm::vec2 offset, glm::vec2 size, int& clicks) {
  platform::Object& o = UiImage(engine, parent, name, {0.5f, 0.5f}, offset, size);
  auto* button = o.AddComponent<platform::Button>();
  button->onClick.push_back([&clicks] { ++clicks; });
  return *button;
}

inline platform::Object& UiCanvas(platform::Engine& engine) {
  return UiElement(engine, nullptr, "Canvas", {0.5f, 0.5f}, {0, 0}, {1280, 720});
}
