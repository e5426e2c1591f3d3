#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Handle.h"

namespace platform {
class Button;
class Dropdown;
class Engine;
class Image;
class Object;
class Slider;
class Text;
}  // namespace platform

// Small helpers that scene builders use to lay out UI the way an editor would:
// every element is an object with a RectTransform (reference-canvas pixels).
namespace UiBuilder {

struct Rect {
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{100.0f};
  glm::vec2 pivot{0.5f, 0.5f};
};

// Anchors of the reference canvas (x right, y up, 0..1).
namespace Anchors {
inline constexpr glm::vec2 TopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 Top{0.5f, 1.0f};
inline constexpr glm::vec2 TopRight{1.0f, 1.0f};
inline constexpr glm::vec2 Left{0.0f, 0.5f};
inline constexpr glm::vec2 Centre{0.5f, 0.5f};
inline constexpr glm::vec2 Right{1.0f, 0.5f};
inline constexpr glm::vec2 BottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 Bottom{0.5f, 0.0f};
inline constexpr glm::vec2 BottomRight{1.0f, 0.0f};
}  // namespace Anchors

// The look-and-feel palette.
namespace Colors {
inline constexpr glm::vec4 Panel{0.106f, 0.153f, 0.208f, 0.9f};
inline constexpr glm::vec4 Backdrop{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr glm::vec4 Primary{0.180f, 0.800f, 0.251f, 1.0f};
inline constexpr glm::vec4 Highlight{1.0f, 0.706f, 0.0f, 1.0f};
inline constexpr glm::vec4 Fail{0.906f, 0.298f, 0.235f, 1.0f};
inline constexpr glm::vec4 Secondary{0.227f, 0.431f, 0.647f, 1.0f};
inline constexpr glm::vec4 White{1.0f};
}  // namespace Colors

platform::Object& Element(platform::Engine& engine, platform::Object* parent, std::string name,
                          const Rect& rect);
platform::Image& Panel(platform::Engine& engine, platform::Object* parent, std::string name, const Rect& rect,
                       glm::vec4 color, std::string sprite = "rounded");
platform::Text& Label(platform::Engine& engine, platform::Object* parent, std::string name, const Rect& rect,
                      std::string text, float fontSize, bool bold = true);
// A button named after the operation it calls.
platform::Button& Button(platform::Engine& engine, platform::Object* parent, std::string operation,
                         const Rect& rect, std::string caption, glm::vec4 color,
                         std::function<void()> onClick);
platform::Slider& Slider(platform::Engine& engine, platform::Object* parent, std::string name,
                         const Rect& rect);

// A centred card of `cardSize` over a dimmed full-screen backdrop named
// `name`, with a title near its top; hidden until the game shows it.
platform::Object& Card(platform::Engine& engine, platform::Object& parent, const std::string& name,
                       const std::string& title, glm::vec4 titleColor, glm::vec2 cardSize = {768, 560});
// The title label of a card made by Card.
platform::Text& CardTitle(platform::Object& card);
// The round close button in a card's top-right corner; the card's title
// narrows to stay clear of it.
platform::Button& CardCloseButton(platform::Engine& engine, platform::Object& card,
                                  const std::string& operation, std::function<void()> onClick);
// A round button with a drawn icon (a sprite the renderer draws) on its face.
platform::Button& IconButton(platform::Engine& engine, platform::Object* parent, std::string operation,
                             const Rect& rect, const std::string& icon, glm::vec4 color,
                             std::function<void()> onClick);
// A round button with a symbol ("<", a star) for a face.
platform::Button& SymbolButton(platform::Engine& engine, platform::Object* parent, std::string operation,
                               const Rect& rect, const std::string& symbol, glm::vec4 color,
                               std::function<void()> onClick);
// The coin balance in a pill with a coin icon; returns its text.
// A small caption under a round button of `parent` that stands at `rect`,
// so an icon alone never has to say what the button does.
platform::Text& RoundCaption(platform::Engine& engine, platform::Object* parent, const std::string& operation,
                             const Rect& rect, std::string caption, std::string key);

platform::Text& CoinPill(platform::Engine& engine, platform::Object* parent, std::string name,
                         const Rect& rect);

// A click binding that calls `operation` on `component` while it lives.
template <class T, class... Args>
std::function<void()> Bind(T* component, void (T::*operation)(Args...), Args... args) {
  platform::Ref<T> ref = component;
  return [ref, operation, args...] {
    if (T* c = ref.Get()) (c->*operation)(args...);
  };
}

// A dropdown named `name` showing `options`: a button-like header with the
// selected option and an arrow, and a list that opens below it (or above,
// near the bottom of a card). Build it after the siblings it may open over,
// so that its list is drawn on top of them.
platform::Dropdown& Dropdown(platform::Engine& engine, platform::Object* parent, std::string name,
                             const Rect& rect, std::vector<std::string> options, bool opensUp = false);

// Paints a big title from `top` to `bottom` (a TextGradient on its object).
platform::Text& Gradient(platform::Text& title, glm::vec4 top, glm::vec4 bottom);
// The title gradient the game uses: the title's colour, lighter at the top.
platform::Text& TitleGradient(platform::Text& title);

// Marks a fixed text of the interface for translation: the label shows the
// localisation table's text of `key` in the player's language (the text it
// was built with is the English one, kept when the table has nothing).
platform::Text& Localize(platform::Text& label, std::string key);
// The same for a sentence that carries a name from the content in place of
// its "{0}" ("Buy the {0}"): the label is authored with the English filled in.
platform::Text& Localize(platform::Text& label, std::string key, std::string argument);
// The same for a button's caption.
platform::Button& Localize(platform::Button& button, std::string key);

}  // namespace UiBuilder
