// The language dropdown of the settings card, picked by scripted input: the
// menu and a run after it switch language; a new visit to the menu starts in
// English again.
#include <gtest/gtest.h>

#include <fstream>

#include "app/ScriptedInput.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"
#include "shell/SceneNames.h"
#include "support/VelmoraRun.h"

namespace {

std::string Shown(const platform::Engine& engine, const char* name) {
  return engine.FindObject(name)->GetComponent<platform::Text>()->text;
}

// The menu, its settings card open, as a player who has accepted the policy.
struct Menu {
  platform::LogCapture log;
  platform::Engine engine;
  Menu() {
    engine.SetBuildList(GameBuildList());
    EXPECT_TRUE(engine.StartScene(0));
    EXPECT_TRUE(engine.StartScene(SceneNames::kMenu));
    engine.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(platform::ClickButtonNamed(engine, "OpenSettings"));
    engine.RunFrame(1.0 / 60.0);
  }
  void Run(const std::string& script) {
    ScriptedInput input;
    std::string error;
    ASSERT_TRUE(input.Parse(script, "script", error)) << error;
    for (uint64_t frame = 0; frame < 3; ++frame) {
      input.Apply(engine, frame);
      engine.RunFrame(1.0 / 60.0);
    }
  }
};

TEST(LanguageDropdown, ARunAfterTheMenuWasLeftInFrenchShowsItsHudAndPanelsInFrench) {
  Menu menu;
  menu.Run("{\"frame\": 0, \"dropdown\": \"LanguageDropdown\", \"value\": 1}");
  EXPECT_EQ(Shown(menu.engine, "SettingsPanel Title"), "Réglages");
  ASSERT_TRUE(menu.engine.LoadScene(SceneNames::kGameplay));
  menu.engine.Simulate(6.0);  // built in parts, then past the countdown: the HUD is up
  EXPECT_EQ(Shown(menu.engine, "BrakePedal Caption"), "FREIN");
  // Built in parts behind the loading bar, where nothing is found by name yet:
  // the camera button's icon still sits on the button.
  ASSERT_NE(menu.engine.FindObject("CameraIcon"), nullptr);
  EXPECT_EQ(menu.engine.FindObject("CameraIcon")->GetTransform().ParentObject()->Name(), "CameraSwitch");
  EXPECT_EQ(Shown(menu.engine, "RacePedal Caption"), "GAZ");
  ASSERT_TRUE(platform::ClickButtonNamed(menu.engine, "Pause"));
  EXPECT_EQ(Shown(menu.engine, "PausePanel Title"), "Pause");
  EXPECT_EQ(Shown(menu.engine, "Resume Caption"), "Reprendre");
  EXPECT_EQ(Shown(menu.engine, "Home Caption"), "Accueil");
}

// The daily-rewards package draws its own panel; its captions follow the
// language the menu speaks like every other fixed text.
TEST(LanguageDropdown, TheDailyPanelOfThePackageSpeaksTheMenusLanguage) {
  Menu menu;
  menu.Run("{\"frame\": 0, \"dropdown\": \"LanguageDropdown\", \"value\": 4}");
  ASSERT_TRUE(platform::ClickButtonNamed(menu.engine, "CloseSettings"));
  ASSERT_TRUE(platform::ClickButtonNamed(menu.engine, "OpenDailyRewards"));
  menu.engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Shown(menu.engine, "DailyCountdown"), "Dein Preis ist bereit!");
  EXPECT_EQ(Shown(menu.engine, "DailyDay1 Text").rfind("Tag 1\n", 0), 0u)
      << Shown(menu.engine, "DailyDay1 Text");
  ASSERT_TRUE(platform::ClickButtonNamed(menu.engine, "ClaimDailyReward"));
  menu.engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(Shown(menu.engine, "DailyDay1 Text"), "Tag 1\nAbgeholt");
  EXPECT_EQ(Shown(menu.engine, "DailyCountdown").rfind("Nächster Preis in ", 0), 0u)
      << Shown(menu.engine, "DailyCountdown");
}

TEST(LanguageDropdown, AStepNeedsADropdownNameAndAnEntryNumber) {
  const char* bad[] = {
      "{\"frame\": 1, \"dropdown\": \"\", \"value\": 1}",
      "{\"frame\": 1, \"dropdown\": \"LanguageDropdown\"}",
      "{\"frame\": 1, \"dropdown\": \"LanguageDropdown\", \"value\": 1.5}",
      "{\"frame\": 1, \"dropdown\": \"LanguageDropdown\", \"value\": -1}",
  };
  for (const char* line : bad) {
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Parse(line, "script", error)) << line;
    EXPECT_NE(error.find("script:1: "), std::string::npos) << error;
  }
}

TEST(LanguageDropdown, AnEntryTheDropdownDoesNotHaveIsLoggedAndChangesNothing) {
  Menu menu;
  menu.Run("{\"frame\": 0, \"dropdown\": \"LanguageDropdown\", \"value\": 7}");
  EXPECT_TRUE(menu.log.Contains("dropdown 'LanguageDropdown' has no entry 7"));
  const auto* dropdown = menu.engine.FindObject("LanguageDropdown")->GetComponent<platform::Dropdown>();
  EXPECT_EQ(dropdown->Value(), 0);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(Shown(menu.engine, "SettingsPanel Title"), "Settings");
}

// Through the binary, read in UI dumps: the settings card in German, and the
// menu in English again after a run that went home.
std::string TextOf(const nlohmann::json& ui, const std::string& name) {
  for (const auto& t : ui["texts"])
    if (t["name"] == name) return t["text"];
  return "<none>";
}

TEST(LanguageDropdown, PickingEntryFourShowsGermanAndAMenuLoadedAgainShowsEnglish) {
  TempDir data;
  const std::string script = data.path + "/input.jsonl";
  std::ofstream(script) << R"({"frame": 125, "button": "AcceptPolicy"}
{"frame": 130, "button": "OpenSettings"}
{"frame": 135, "dropdown": "LanguageDropdown", "value": 4}
{"frame": 136, "dump": "ui"}
{"frame": 140, "button": "CloseSettings"}
{"frame": 141, "dump": "ui"}
{"frame": 150, "button": "Play"}
{"frame": 160, "button": "SelectMode1"}
{"frame": 170, "button": "Continue"}
{"frame": 180, "button": "SelectLevel0"}
{"frame": 300, "dump": "ui"}
{"frame": 310, "key": "Space"}
{"frame": 600, "dump": "ui"}
{"frame": 610, "button": "Pause"}
{"frame": 620, "button": "Home"}
{"frame": 900, "dump": "ui"}
)";
  VelmoraRun run = RunVelmora({"--headless", "--data-dir", data.path, "--input", script, "--frames", "910"});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const auto uis = run.Of("UI");
  ASSERT_EQ(uis.size(), 5u);
  EXPECT_EQ(TextOf(uis[0], "SettingsPanel Title"), "Einstellungen");
  EXPECT_EQ(TextOf(uis[0], "QualityLabel"), "Grafik");
  EXPECT_EQ(TextOf(uis[0], "SoundLabel"), "Lautstärke");
  EXPECT_EQ(TextOf(uis[0], "AutoScaleLabel"), "Automatische Auflösung");
  EXPECT_EQ(TextOf(uis[0], "ToggleAutoRenderScale Caption"), "An");
  EXPECT_EQ(TextOf(uis[0], "LanguageLabel"), "Sprache");
  EXPECT_EQ(TextOf(uis[0], "LanguageDropdown Caption"), "Deutsch");
  EXPECT_EQ(TextOf(uis[1], "Play Caption"), "SPIELEN");
  // A first run opens with the keys card, in the player's language too.
  EXPECT_EQ(TextOf(uis[2], "KeysPanel Title"), "Tasten");
  EXPECT_EQ(TextOf(uis[2], "Does Handbrake"), "Handbremse");
  EXPECT_EQ(TextOf(uis[2], "KeysHint"), "Drück eine Taste, um loszufahren");
  EXPECT_EQ(TextOf(uis[3], "HitsLabel"), "STÖSSE") << "the run keeps the menu's language";
  EXPECT_EQ(TextOf(uis[3], "KeysPanel Title"), "<none>") << "a key took the card away";
  EXPECT_EQ(uis[4]["scene"], "home");
  EXPECT_EQ(TextOf(uis[4], "Play Caption"), "PLAY") << "a new visit to the menu starts in English";
}

}  // namespace
