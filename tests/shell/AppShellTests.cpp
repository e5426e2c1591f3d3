/*
 * Runs three shell components on a real engine and checks what a player would see: the active
 * scene, the panels on show and the state of a loading bar. Each test builds its own Engine and
 * sets the component's public fields by hand, as a scene would. It then moves time on with
 * Simulate or RunFrame, or calls the button handlers directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GamePlayTest_Kest.h"
#include "shell/LoadingScreen.h"
#include "shell/SceneSwitch_Kest.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(Splash, LoadsTheMenuAfterItsTime) {
  platform::Engine engine;
  engine.SetBuildList({{"splash",
                        [](platform::Engine& e) {
                          e.CreateObject("SceneSwitch").AddComponent<SceneSwitch_Kest>()->time = 3;
                        }},
                       {"home", [](platform::Engine&) {}}});
  engine.StartScene(0);
  // 2.9 s is just short of the 3 s set above and 0.2 s more makes 3.1 s, so the two checks bracket
  // the moment of the switch.
  engine.Simulate(2.9);
  EXPECT_EQ(engine.ActiveScene().name, "splash");
  engine.Simulate(0.2);
  EXPECT_EQ(engine.ActiveScene().name, "home");
}

TEST(GamePlayTestScreen, SuccessThenBackShowsThePlayPanelAgain) {
  platform::Engine engine;
  auto* screen = engine.CreateObject("GamePlayTest").AddComponent<GamePlayTest_Kest>();
  auto panel = [&](const char* name, bool active) {
    platform::Object& o = engine.CreateObject(name);
    o.SetActive(active);
    return platform::Ref<platform::Object>(&o);
  };
  screen->pasuePannel = panel("Pause", false);
  screen->gameOverPannel = panel("Over", false);
  screen->gameSuccessPannel = panel("Success", false);
  screen->gameOn = panel("On", true);
  screen->btnGameSuccess();
  EXPECT_TRUE(screen->gameSuccessPannel->ActiveSelf());
  EXPECT_FALSE(screen->gameOn->ActiveSelf());
  // Pause is pressed with the success panel still up, so Back has to undo more than one button's
  // effect.
  screen->btnPause();
  screen->btnBack();
  EXPECT_FALSE(screen->gameSuccessPannel->ActiveSelf());
  EXPECT_FALSE(screen->pasuePannel->ActiveSelf());
  EXPECT_FALSE(screen->gameOverPannel->ActiveSelf());
  EXPECT_TRUE(screen->gameOn->ActiveSelf());
}

TEST(LoadingScreen, TheBarFollowsTheLoadUnderWay) {
  platform::Engine engine;
  engine.SetBuildList({{"menu", [](platform::Engine&) {}}, platform::SceneDef::InParts("big", [] {
                         return std::vector<platform::SceneStep>(
                             3, [](platform::Engine& e) { e.CreateObject("part"); });
                       })});
  engine.StartScene(0);
  platform::Object& panel = engine.CreateObject("LoadingPanel");
  // Hidden while its fields are set, so the screen is first shown with its bar and text in place.
  panel.SetActive(false);
  auto* screen = panel.AddComponent<LoadingScreen>();
  auto* bar = engine.CreateObject("Bar").AddComponent<platform::Image>();
  screen->progressBar = bar;
  screen->progressText = engine.CreateObject("Text").AddComponent<platform::Text>();
  panel.SetActive(true);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
  engine.LoadSceneAsync("big");
  engine.RunFrame(kFrame);  // one part built at the end of this frame
  // The second frame lets the screen pick up the part finished at the end of the first. One part
  // of three reads 0.3, not 0.333, and the tolerance is tight enough to tell them apart.
  engine.RunFrame(kFrame);
  EXPECT_NEAR(bar->FillAmount(), 0.3f, 1e-6f);
  EXPECT_EQ(screen->progressText->text, "30 %");
}

}  // namespace
