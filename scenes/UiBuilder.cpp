/*
 * Builds UI objects in layers: Element makes an object with a RectTransform, Panel and Label add
 * an image or a text to it, and the buttons, cards, pills and dropdowns are put together from
 * those. Parts are found again by name: a suffix such as " Title" or " Caption" is added at
 * creation, and CardTitle, CardCloseButton and Localize look it up, so both sides must keep the
 * same suffix. A card has to exist before its title or close button is asked for, and a title
 * needs its colour before TitleGradient reads it.
 */
#include "scenes/UiBuilder.h"

#include <algorithm>

#include "gameplay/TextGradient.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShowOnTop.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/CoinBalanceText.h"
#include "shell/LocalizedText.h"

namespace UiBuilder {

// A null parent makes a root object. The rect is copied field by field, so changing it afterwards
// doesn't move the element.
platform::Object& Element(platform::Engine& engine, platform::Object* parent, std::string name,
                          const Rect& rect) {
  platform::Object& o = engine.CreateObject(std::move(name), parent ? &parent->GetTransform() : nullptr);
  auto* r = o.AddComponent<platform::RectTransform>();
  r->anchor = rect.anchor;
  r->offset = rect.offset;
  r->size = rect.size;
  r->pivot = rect.pivot;
  return o;
}

platform::Image& Panel(platform::Engine& engine, platform::Object* parent, std::string name, const Rect& rect,
                       glm::vec4 color, std::string sprite) {
  platform::Object& o = Element(engine, parent, std::move(name), rect);
  auto* image = o.AddComponent<platform::Image>();
  image->color = color;
  image->sprite = std::move(sprite);
  return *image;
}

platform::Text& Label(platform::Engine& engine, platform::Object* parent, std::string name, const Rect& rect,
                      std::string text, float fontSize, bool bold) {
  platform::Object& o = Element(engine, parent, std::move(name), rect);
  auto* label = o.AddComponent<platform::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->bold = bold;
  return *label;
}

// The operation string is copied into the face's name rather than moved, because the caption's
// name is built from it afterwards. With an empty caption no label is made, and Localize on such a
// button then changes nothing.
platform::Button& Button(platform::Engine& engine, platform::Object* parent, std::string operation,
                         const Rect& rect, std::string caption, glm::vec4 color,
                         std::function<void()> onClick) {
  platform::Image& face = Panel(engine, parent, operation, rect, color, "button");
  platform::Object& o = face.GetObject();
  auto* button = o.AddComponent<platform::Button>();
  button->onClick.push_back(std::move(onClick));
  if (!caption.empty())
    Label(engine, &o, operation + " Caption", {{0.5f, 0.5f}, {0, 0}, rect.size}, std::move(caption), 36.0f);
  return *button;
}

platform::Slider& Slider(platform::Engine& engine, platform::Object* parent, std::string name,
                         const Rect& rect) {
  platform::Image& track = Panel(engine, parent, std::move(name), rect, Colors::Panel, "track");
  return *track.GetObject().AddComponent<platform::Slider>();
}

// Returns the backdrop, not the card panel. The panel and the title are both children of the
// backdrop, so showing or hiding the backdrop takes both along. With the default size of 768 by
// 560 the title is 720 wide and sits 220 above the centre.
platform::Object& Card(platform::Engine& engine, platform::Object& parent, const std::string& name,
                       const std::string& title, glm::vec4 titleColor, glm::vec2 cardSize) {
  platform::Object& backdrop =
      Panel(engine, &parent, name, {Anchors::Centre, {0, 0}, {1280, 720}}, Colors::Backdrop, "solid")
          .GetObject();
  Panel(engine, &backdrop, name + " Card", {Anchors::Centre, {0, 0}, cardSize}, Colors::Panel);
  // The title spans the card; a close button narrows it (CardCloseButton).
  platform::Text& heading =
      Label(engine, &backdrop, name + " Title",
            {Anchors::Centre, {0, cardSize.y * 0.5f - 60.0f}, {cardSize.x - 48.0f, 80}}, title, 56.0f);
  // The colour must be set first, since TitleGradient derives both of its ends from it.
  heading.color = titleColor;
  TitleGradient(heading);
  // Shown later, drawn above: a fail panel over an offer still open.
  backdrop.AddComponent<platform::ShowOnTop>();
  backdrop.SetActive(false);
  return backdrop;
}

// Expects the backdrop that Card returned. The lookup result is dereferenced unchecked, so the
// object must have a child with its own name plus " Title" that carries a Text.
platform::Text& CardTitle(platform::Object& card) {
  return *card.FindChild(card.Name() + " Title")->GetComponent<platform::Text>();
}

// Here `card` is the inner panel, the one named with " Card", unlike in CardTitle: the title is
// reached through the panel's parent. For a 768 wide card the title shrinks from 720 to 528, so it
// ends 264 from the centre while the button begins at 278. Taking the minimum means a title that
// is already narrower is never widened.
platform::Button& CardCloseButton(platform::Engine& engine, platform::Object& card,
                                  const std::string& operation, std::function<void()> onClick) {
  // The title keeps clear of the button (88 px, 18 px in) on both sides, so it
  // stays centred: a long translation shrinks instead of running under it.
  if (platform::Object* backdrop = card.GetTransform().ParentObject())
    if (platform::Object* title = backdrop->FindChild(backdrop->Name() + " Title"))
      if (auto* rect = title->GetComponent<platform::RectTransform>())
        rect->size.x = std::min(rect->size.x, card.GetComponent<platform::RectTransform>()->size.x - 240.0f);
  return SymbolButton(engine, &card, operation, {Anchors::TopRight, {-62, -62}, {88, 88}}, "\u2715",
                      Colors::Fail, std::move(onClick));
}

namespace {

// The shared base of IconButton and SymbolButton: a circle panel with a click handler and no face
// of its own, which the caller adds as a child.
platform::Button& RoundButton(platform::Engine& engine, platform::Object* parent,
                              const std::string& operation, const Rect& rect, glm::vec4 color,
                              std::function<void()> onClick) {
  platform::Object& o = Panel(engine, parent, operation, rect, color, "circle").GetObject();
  auto* button = o.AddComponent<platform::Button>();
  button->onClick.push_back(std::move(onClick));
  return *button;
}

}  // namespace

platform::Button& IconButton(platform::Engine& engine, platform::Object* parent, std::string operation,
                             const Rect& rect, const std::string& icon, glm::vec4 color,
                             std::function<void()> onClick) {
  platform::Button& button = RoundButton(engine, parent, operation, rect, color, std::move(onClick));
  // The icon takes 58% of the button's size, about 51 px on an 88 px button. Its name ends in "
  // Icon", so Localize doesn't take it for a caption.
  Panel(engine, &button.GetObject(), operation + " Icon", {Anchors::Centre, {0, 0}, rect.size * 0.58f},
        Colors::White, icon);
  return button;
}

platform::Button& SymbolButton(platform::Engine& engine, platform::Object* parent, std::string operation,
                               const Rect& rect, const std::string& symbol, glm::vec4 color,
                               std::function<void()> onClick) {
  platform::Button& button = RoundButton(engine, parent, operation, rect, color, std::move(onClick));
  // The symbol is named like an ordinary caption, so calling Localize on this button would put a
  // translation on the symbol itself.
  Label(engine, &button.GetObject(), operation + " Caption", {Anchors::Centre, {0, 0}, rect.size}, symbol,
        rect.size.y * 0.45f);
  return button;
}

// The caption is a child of `parent`, beside the button, so hiding the button alone leaves it
// visible. For a centre-pivoted 88 px button its centre lies 58 below the button's, which leaves 1
// px between the button's edge and the top of the 26 px high label.
platform::Text& RoundCaption(platform::Engine& engine, platform::Object* parent, const std::string& operation,
                             const Rect& rect, std::string caption, std::string key) {
  // Wider than the button, so a two-word caption ("Plus de jeux") keeps its
  // size; the buttons stand far enough apart for a gap between captions.
  const Rect under{rect.anchor,
                   rect.offset - glm::vec2(0.0f, rect.size.y * 0.5f + 14.0f),
                   {rect.size.x + 34.0f, 26.0f},
                   rect.pivot};
  return Localize(Label(engine, parent, operation + " Label", under, std::move(caption), 20.0f),
                  std::move(key));
}

// The text always starts 65 px from the pill's left edge, whatever the width, because its shift of
// 20 and its width reduction of 90 work together. The icon ends at 64, so changing one of these
// numbers alone can make them overlap.
platform::Text& CoinPill(platform::Engine& engine, platform::Object* parent, std::string name,
                         const Rect& rect) {
  platform::Object& pill = Panel(engine, parent, name, rect, Colors::Panel, "pill").GetObject();
  Panel(engine, &pill, name + " Icon", {{0.0f, 0.5f}, {40, 0}, {48, 48}}, Colors::Highlight, "coin");
  platform::Text& text = Label(engine, &pill, name + " Text",
                               {Anchors::Centre, {20, 0}, {rect.size.x - 90, rect.size.y - 8}}, "0", 40.0f);
  text.GetObject().AddComponent<CoinBalanceText>();
  return text;
}

platform::Dropdown& Dropdown(platform::Engine& engine, platform::Object* parent, std::string name,
                             const Rect& rect, std::vector<std::string> options, bool opensUp) {
  platform::Image& face = Panel(engine, parent, name, rect, Colors::Secondary, "button");
  platform::Object& o = face.GetObject();
  auto* dropdown = o.AddComponent<platform::Dropdown>();
  dropdown->options = std::move(options);
  dropdown->itemColor = Colors::Secondary;
  dropdown->selectedColor = Colors::Highlight;
  // The arrow is a square of 60% of the header's height. In a 300 by 60 header it is 36 wide and
  // spans 255 to 291, while the caption spans 12 to 252, so the two stay apart.
  const glm::vec2 arrow{rect.size.y * 0.6f};
  dropdown->captionText =
      &Label(engine, &o, name + " Caption",
             {Anchors::Left, {(rect.size.x - arrow.x) * 0.5f, 0}, {rect.size.x - arrow.x - 24, rect.size.y}},
             "", 34.0f);
  Label(engine, &o, name + " Arrow", {Anchors::Right, {-arrow.x * 0.75f, 0}, arrow},
        opensUp ? "\u25B2" : "\u25BC", 28.0f);
  // The list's pivot lies on the edge nearest the header, 8 px away from it, so a taller list
  // grows away from the header in either direction.
  const Rect listRect = opensUp ? Rect{Anchors::Top, {0, 8}, rect.size, {0.5f, 0.0f}}
                                : Rect{Anchors::Bottom, {0, -8}, rect.size, {0.5f, 1.0f}};
  platform::Object& list = Panel(engine, &o, name + " List", listRect, Colors::Panel).GetObject();
  list.SetActive(false);
  dropdown->list = &list;
  // The click handler holds a Ref instead of the raw pointer, so a click after the dropdown is
  // gone does nothing.
  platform::Ref<platform::Dropdown> ref = dropdown;
  o.AddComponent<platform::Button>()->onClick.push_back([ref] {
    if (ref) ref->Toggle();
  });
  return *dropdown;
}

platform::Text& Gradient(platform::Text& title, glm::vec4 top, glm::vec4 bottom) {
  auto* gradient = title.GetObject().AddComponent<TextGradient>();
  gradient->StartColor = top;
  gradient->EndColor = bottom;
  return title;
}

// A channel of 0.5 becomes 0.775 at the top and 0.4 at the foot; alpha stays as it was. The colour
// is read once, so a later change to title.color doesn't reach the gradient.
platform::Text& TitleGradient(platform::Text& title) {
  // Light at the top, the colour itself lower down, a little deeper at the
  // foot: reads as lettering on white titles too.
  const glm::vec4 base = title.color;
  return Gradient(title, {glm::mix(glm::vec3(base), glm::vec3(1.0f), 0.55f), base.a},
                  {glm::vec3(base) * 0.8f, base.a});
}

platform::Text& Localize(platform::Text& label, std::string key) {
  label.GetObject().AddComponent<LocalizedText>()->key = std::move(key);
  return label;
}

platform::Text& Localize(platform::Text& label, std::string key, std::string argument) {
  auto* localized = label.GetObject().AddComponent<LocalizedText>();
  localized->key = std::move(key);
  localized->argument = std::move(argument);
  return label;
}

// Finds the caption by the button's current name, so renaming the object first breaks the link. A
// button without a caption comes back unchanged, with no error.
platform::Button& Localize(platform::Button& button, std::string key) {
  platform::Object& o = button.GetObject();
  if (platform::Object* caption = o.FindChild(o.Name() + " Caption"))
    if (auto* text = caption->GetComponent<platform::Text>()) Localize(*text, std::move(key));
  return button;
}

}  // namespace UiBuilder
