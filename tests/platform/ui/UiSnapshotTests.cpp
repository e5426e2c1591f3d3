/*
 * Builds a small menu tree with a shown panel, a hidden one and a plain object in between, then
 * checks that the snapshot sorts what is visible into panels, buttons and texts, each with its
 * name and state.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSnapshot.h"

namespace {

// A null parent makes the element a root.
platform::Object& Element(platform::Engine& engine, platform::Object* parent, const char* name) {
  platform::Object& o = engine.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  o.AddComponent<platform::RectTransform>();
  return o;
}

TEST(UiSnapshot, ListsWhatIsShownInLayoutOrder) {
  platform::Engine engine;
  platform::Object& canvas = Element(engine, nullptr, "Canvas");
  platform::Object& main = Element(engine, &canvas, "MainPanel");
  platform::Object& play = Element(engine, &main, "Play");
  play.AddComponent<platform::Button>();
  Element(engine, &play, "Play Caption").AddComponent<platform::Text>()->text = "PLAY";
  // A button that cannot be pressed is still listed, with its flag false.
  platform::Object& locked = Element(engine, &main, "SelectLevel3");
  locked.AddComponent<platform::Button>()->interactable = false;
  platform::Object& hidden = Element(engine, &canvas, "QuitPanel");
  // This button is active itself; its hidden panel alone keeps it out of the count of two.
  Element(engine, &hidden, "QuitYes").AddComponent<platform::Button>();
  hidden.SetActive(false);
  // Under a plain object the UI tree is cut: the front end lays nothing out there.
  platform::Object& plain = engine.CreateObject("Plain", &canvas.GetTransform());
  Element(engine, &plain, "Orphan").AddComponent<platform::Text>()->text = "unseen";

  const platform::UiSnapshot ui = platform::TakeUiSnapshot(engine);
  EXPECT_EQ(ui.panels, (std::vector<std::string>{"MainPanel"}));
  // Asserted rather than expected, since the lines below index into the list.
  ASSERT_EQ(ui.buttons.size(), 2u);
  EXPECT_EQ(ui.buttons[0].name, "Play");
  EXPECT_TRUE(ui.buttons[0].interactable);
  EXPECT_EQ(ui.buttons[1].name, "SelectLevel3");
  EXPECT_FALSE(ui.buttons[1].interactable);
  ASSERT_EQ(ui.texts.size(), 1u);
  EXPECT_EQ(ui.texts[0].name, "Play Caption");
  EXPECT_EQ(ui.texts[0].text, "PLAY");
}

}  // namespace
