// A click that starts a scene switch or puts an ad over the game holds its
// panel: a second click laid out in the same frame does nothing.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace {

using platform::Engine;
using platform::Object;

constexpr double kFrame = 1.0 / 60.0;

struct Screen {
  Engine engine;
  int switches = 0, covers = 0, plain = 0;
  Object* panel = nullptr;
  platform::Button* switchButton = nullptr;  // loads the other scene
  platform::Button* coverButton = nullptr;   // takes the screen, as a full-screen ad does
  platform::Button* plainButton = nullptr;   // changes nothing outside the panel

  Screen() {
    engine.SetBuildList({{"menu", [this](Engine& e) { Build(e); }}, {"game", [](Engine&) {}}});
    engine.StartScene("menu");
  }
  void Build(Engine& e) {
    Object& canvas = UiCanvas(e);
    panel = &UiElement(e, &canvas, "StorePanel", {0.5f, 0.5f}, {0, 0}, {800, 600});
    Object& row = UiElement(e, panel, "Row", {0.5f, 0.5f}, {0, 0}, {800, 200});
    switchButton = &UiButton(e, &row, "Play", {-200, 0}, {100, 100}, switches);
    switchButton->onClick.push_back([&e] { e.LoadSceneAsync("game"); });
    coverButton = &UiButton(e, &row, "Watch", {0, 0}, {100, 100}, covers);
    coverButton->onClick.push_back([&e] { e.TakeScreen(); });
    plainButton = &UiButton(e, &row, "Count", {200, 0}, {100, 100}, plain);
  }
};

TEST(ClickHold, ClicksOnAPanelWhoseClickTookTheScreenDoNothingUntilItIsShownAgain) {
  Screen s;
  EXPECT_TRUE(s.plainButton->Click());
  EXPECT_TRUE(s.plainButton->Click()) << "a click that takes nothing holds nothing";
  EXPECT_EQ(s.plain, 2);

  // An ad: held while it covers the game, free once it has gone.
  EXPECT_TRUE(s.coverButton->Click());
  EXPECT_FALSE(s.coverButton->Click()) << "the same frame's second tap";
  EXPECT_FALSE(s.plainButton->Click()) << "the whole panel is held";
  EXPECT_EQ(s.covers, 1);
  s.engine.RunFrame(kFrame);
  EXPECT_FALSE(s.plainButton->Click()) << "still under the ad";
  s.engine.ReturnScreen();
  EXPECT_TRUE(s.plainButton->Click()) << "the ad is over";

  // Hidden and shown again while the ad still plays: a new look, new clicks.
  EXPECT_TRUE(s.coverButton->Click());
  EXPECT_FALSE(s.coverButton->Click());
  s.panel->SetActive(false);
  s.panel->SetActive(true);
  EXPECT_TRUE(s.plainButton->Click());
  s.engine.ReturnScreen();
  EXPECT_EQ(s.covers, 2);

  // A scene switch: held until it is done, whatever else is clicked meanwhile.
  EXPECT_TRUE(s.switchButton->Click());
  EXPECT_FALSE(s.switchButton->Click());
  EXPECT_FALSE(s.plainButton->Click());
  EXPECT_EQ(s.switches, 1);
}

TEST(ClickHold, ThePanelIsTheNearestParentNamedSoElseTheTopOfTheTree) {
  Engine engine;
  Object& canvas = UiCanvas(engine);
  Object& panel = UiElement(engine, &canvas, "LevelCompletePanel", {0.5f, 0.5f}, {0, 0}, {10, 10});
  Object& inner = UiElement(engine, &panel, "Buttons", {0.5f, 0.5f}, {0, 0}, {10, 10});
  Object& button = UiElement(engine, &inner, "Next", {0.5f, 0.5f}, {0, 0}, {10, 10});
  Object& loose = UiElement(engine, &canvas, "Pause", {0.5f, 0.5f}, {0, 0}, {10, 10});
  EXPECT_EQ(&platform::PanelOf(button), &panel);
  EXPECT_EQ(&platform::PanelOf(panel), &panel);
  EXPECT_EQ(&platform::PanelOf(loose), &canvas);
}

}  // namespace
