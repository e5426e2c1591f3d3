#include "scenes/UiBuilder.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace UiBuilder {

platform::Object& Element(platform::Engine& engine, platform::Object* parent, std::string name,
                          const Rect& rect) {
  platform::Object& o =
      engine.CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
  auto* r = o.AddComponent<platform::RectTransform>();
  r->anchor = rect.anchor;
  r->offset = rect.offset;
  r->size = rect.size;
  r->pivot = rect.pivot;
  return o;
}

platform::Image& Panel(platform::Engine& engine, platform::Object* parent, std::string name,
                       const Rect& rect, glm::vec4 color, std::string sprite) {
  platform::Object& o = Element(engine, parent, std::move(name), rect);
  auto* image = o.AddComponent<platform::Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return *image;
}

platform::Text& Label(platform::Engine& engine, platform::Object* parent, std::string name,
                      const Rect& rect, std::string text, float fontSize, bool bold) {
  platform::Object& o = Element(engine, parent, std::move(name), rect);
  auto* label = o.AddComponent<platform::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->bold = bold;
  return *label;
}

platform::Button& Button(platform::Engine& engine, platform::Object* parent, std::string operation,
                         const Rect& rect, std::string caption, glm::vec4 color,
                         std::function<void()> onClick) {
  platform::Image& face = Panel(engine, parent, operation, rect, color, "button");
  platform::Object& o = face.GetObject();
  auto* button = o.AddComponent<platform::Button>();
  button->onClick.push_back(std::move(onClick));
  if (!caption.empty())
    Label(engine, &o, operation + " Caption", {{0.5f, 0.5f}, {0, 0}, rect.size}, std::move(caption),
          36.0f);
  return *button;
}

platform::Slider& Slider(platform::Engine& engine, platform::Object* parent, std::string name,
                         const Rect& rect) {
  platform::Image& track = Panel(engine, parent, std::move(name), rect, Colors::Panel, "track");
  return *track.GetObject().AddComponent<platform::Slider>();
}

}  // namespace UiBuilder
