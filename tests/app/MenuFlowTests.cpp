// The whole way in through the binary: splash, menus, a run the menus start,
// and back home, driven by scripted clicks and read through UI dumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/SqlitePrefStore.h"
#include "support/VelmoraRun.h"

namespace {

// Launches the built game headless and checks player journeys from its exit code, its recorded
// events and the preferences left on disk. Each test has its own temporary data folder, and
// launches that share one see what the earlier launch stored. A script names the frames for clicks
// and UI dumps, and the dumps come back in script order as the UI events the helpers search.
// Button returns a pointer into the dump it was given, or null when no button has that name, so
// the dump must outlive the pointer and the result needs a check before use.
const nlohmann::json* Button(const nlohmann::json& ui, const std::string& name) {
  for (const auto& b : ui["buttons"])
    if (b["name"] == name) return &b;
  return nullptr;
}
// Panels are listed as plain names, unlike buttons, which are objects with a name and a state.
bool HasPanel(const nlohmann::json& ui, const std::string& name) {
  for (const auto& p : ui["panels"])
    if (p == name) return true;
  return false;
}

// Splash 2 s (frame 120), then the menu; the run's complete panel waits for Home.
constexpr int kHome = 4200;

TEST(MenuFlow, AFirstPlayerGoesFromTheSplashThroughARunAndBackHome) {
  TempDir data;
  // The five dumps become uis[0] to uis[4] below, from frames 125, 170, 181, 4210 and 4250. The
  // first click waits until after frame 120, when the menu replaces the splash, and the dump at
  // 181 comes one frame after the level click to catch the loading panel.
  const std::string input =
      Script(data, {Dump(125), Click(130, "AcceptPolicy"), Click(140, "Play"), Click(150, "SelectMode1"),
                    Click(160, "Continue"), Dump(170), Click(180, "SelectLevel0"), Dump(181),
                    Click(kHome, "Home"), Dump(kHome + 10), Click(kHome + 20, "Play"),
                    Click(kHome + 30, "SelectMode1"), Click(kHome + 40, "Continue"), Dump(kHome + 50)});
  // 4260 frames at 60 a second are 71 s of play, and the last ten come after the final dump.
  VelmoraRun run = RunVelmora({"--headless", "--autopilot", "--data-dir", data.path, "--input", input,
                               "--frames", std::to_string(kHome + 60)});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  EXPECT_TRUE(run.malformedLines.empty());

  std::vector<std::string> scenes;
  for (const auto& s : run.Of("Scene")) scenes.push_back(s["name"]);
  EXPECT_EQ(scenes, (std::vector<std::string>{"splash", "home", "Velmora", "home"}));
  ASSERT_EQ(run.Of("Scene")[1]["frame"], 120) << "the deployed splash time, 2 s";

  const auto uis = run.Of("UI");
  // Stops the test here on a wrong count, since the checks below index all five dumps.
  ASSERT_EQ(uis.size(), 5u);
  EXPECT_TRUE(HasPanel(uis[0], "PolicyPanel")) << "a fresh player is asked first";
  EXPECT_EQ(TextOf(uis[0], "CoinDisplay Text"), "0");
  // Must be an assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_NE(Button(uis[1], "SelectLevel0"), nullptr);
  EXPECT_TRUE((*Button(uis[1], "SelectLevel0"))["interactable"]);
  EXPECT_FALSE((*Button(uis[1], "SelectLevel1"))["interactable"]);
  EXPECT_TRUE(HasPanel(uis[2], "LoadingPanel")) << "the level button shows the loading screen";

  const auto complete = run.Of("MissionComplete");
  ASSERT_EQ(complete.size(), 1u) << "the autopilot finishes the level the menus started";
  // The run has to be won before frame 4200, or the scripted click on Home would find no complete
  // panel.
  EXPECT_LT(complete[0]["frame"].get<int>(), kHome);
  // The coins reported at exit serve as the expected text for the home screen, so the test does
  // not depend on what the level pays.
  const int balance = run.result["coins"];
  EXPECT_GT(balance, 0);
  EXPECT_FALSE(HasPanel(uis[3], "PolicyPanel"));
  EXPECT_EQ(TextOf(uis[3], "CoinDisplay Text"), std::to_string(balance)) << "home shows the new balance";
  ASSERT_NE(Button(uis[4], "SelectLevel1"), nullptr);
  EXPECT_TRUE((*Button(uis[4], "SelectLevel1"))["interactable"]) << "level 1 is open now";
  EXPECT_FALSE((*Button(uis[4], "SelectLevel2"))["interactable"]);

  // Read from disk after the process has ended, so these are values that really were saved. Mode 1
  // is the one the script picked, and LevelsUnlockedCity 1 agrees with SelectLevel1 being open
  // while SelectLevel2 is not.
  const nlohmann::json prefs = StoredPrefs(data.path);
  EXPECT_EQ(prefs["PrivacyPolicy"], 1);
  EXPECT_EQ(prefs["Sound"], 1.0);
  EXPECT_EQ(prefs["Controls"], 0);
  EXPECT_EQ(prefs["QualityLevel"], 3);
  EXPECT_EQ(prefs["Mode"], 1);
  EXPECT_EQ(prefs["LevelsUnlockedCity"], 1);
}

TEST(MenuFlow, OutsidePagesAreReportedAndDecliningQuitsWithoutConsent) {
  TempDir data;
  // The page is opened one frame before declining, so its event is recorded before the app quits.
  const std::string input = Script(data, {Click(125, "OpenPrivacyPolicy"), Click(126, "DeclinePolicy")});
  VelmoraRun run = RunVelmora({"--headless", "--data-dir", data.path, "--input", input, "--seconds", "30"});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const auto opened = run.Of("OpenURL");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["address"], "https://velmora.example/privacy");
  EXPECT_EQ(run.Of("Scene").size(), 2u);
  // The decline click at frame 126 is 2.1 s in, so ending below 3 s shows that the click ended the
  // run and not the 30 s limit.
  EXPECT_LT(run.result["t"].get<double>(), 3.0) << "the app quit at once";
  // Checks that the key is absent, which is stricter than checking for a stored 0.
  EXPECT_FALSE(StoredPrefs(data.path).contains("PrivacyPolicy"));
}

TEST(MenuFlow, ADeployFileSetsTheSplashTimeAndOneWithoutItKeepsTheShippedTwoSeconds) {
  TempDir data;
  const std::string quick = data.path + "/quick.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game reads it.
  std::ofstream(quick) << R"({"splashSeconds": 0})";
  VelmoraRun fast = RunVelmora({"--headless", "--data-dir", data.path, "--deploy", quick, "--frames", "10"});
  ASSERT_EQ(fast.process.exitCode, 0) << fast.process.err;
  ASSERT_EQ(fast.Of("Scene").size(), 2u);
  // A little slack: with no splash time the menu may still need a frame or two to follow.
  EXPECT_LE(fast.Of("Scene")[1]["frame"].get<int>(), 2);

  const std::string bare = data.path + "/bare.json";
  std::ofstream(bare) << R"({"appIdentifier": "com.example.bare"})";
  // 130 frames leave ten after the expected scene change at frame 120.
  VelmoraRun slow = RunVelmora({"--headless", "--data-dir", data.path, "--deploy", bare, "--frames", "130"});
  ASSERT_EQ(slow.Of("Scene").size(), 2u);
  EXPECT_EQ(slow.Of("Scene")[1]["frame"], 120);
  // The file's keys go over content/deploy.json: its splash time stands.
  EXPECT_EQ(slow.process.err.find("no 'splashSeconds'"), std::string::npos) << slow.process.err;
}

// Stored settings no panel writes: the menus start, the settings panel shows
// what the rules make of them, and a run still plays with the wheel.
TEST(MenuFlow, OutOfRangeStoredSettingsNeitherCrashNorBlankTheGame) {
  TempDir data;
  {
    // The store lives in this block only, so it is closed before the game opens the same database
    // file.
    std::string error;
    auto store = platform::SqlitePrefStore::Open(std::filesystem::path(data.path) / "prefs.sqlite3", &error);
    ASSERT_TRUE(store) << error;
    // Stored as accepted, so the script can open the settings without clicking AcceptPolicy first.
    store->SetInt("PrivacyPolicy", 1);
    store->SetInt("QualityLevel", 9);
    store->SetInt("Controls", 7);
    store->SetFloat("Sound", 4.0f);
  }
  const std::string input = Script(data, {Click(125, "OpenSettings"), Dump(130)});
  VelmoraRun menu = RunVelmora({"--headless", "--data-dir", data.path, "--input", input, "--frames", "140"});
  ASSERT_EQ(menu.process.exitCode, 0) << menu.process.err;
  ASSERT_EQ(menu.Of("UI").size(), 1u);
  EXPECT_TRUE(HasPanel(menu.Of("UI")[0], "SettingsPanel"));
  // The settings card opens over the main panel, which stays shown.
  EXPECT_TRUE(HasPanel(menu.Of("UI")[0], "MainPanel"));
  const nlohmann::json prefs = StoredPrefs(data.path);
  EXPECT_EQ(prefs["QualityLevel"], 9) << "an unknown quality changes nothing";
  EXPECT_EQ(prefs["Controls"], 2) << "an unknown scheme is the steering wheel";
  EXPECT_EQ(prefs["Sound"], 1.0) << "the slider keeps the volume within 0..1";

  // Same data folder again: this run starts from what the menu run left, with Controls already
  // corrected from 7 to 2.
  const std::string drive = Script(data, {Dump(220)});
  VelmoraRun run = RunVelmora({"--headless", "--touch-controls", "--mode", "1", "--data-dir", data.path,
                               "--input", drive, "--frames", "230"});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  ASSERT_EQ(run.Of("UI").size(), 1u);
  // Kept as a named copy, because Button returns a pointer into the dump it searches.
  const nlohmann::json hud = run.Of("UI")[0];
  EXPECT_NE(Button(hud, "Pause"), nullptr);
  EXPECT_EQ(TextOf(hud, "SteerLeft Caption"), "<none>") << "the wheel scheme hides the steering buttons";
  // The brake pedal's caption proves that the HUD is up, so the missing steering caption is not
  // just a dump taken too early.
  EXPECT_NE(TextOf(hud, "BrakePedal Caption"), "<none>");
}

// The automatic render scale's toggle on the settings card: on for a new
// player, off after a click, and still off when the game starts again.
TEST(MenuFlow, TheAutoResolutionToggleIsStoredAndShownAgainAtTheNextStart) {
  TempDir data;
  // One dump on either side of the click at frame 130, so uis 0 and 1 show the toggle before and
  // after.
  const std::string first = Script(data, {Click(125, "AcceptPolicy"), Click(126, "OpenSettings"), Dump(128),
                                          Click(130, "ToggleAutoRenderScale"), Dump(132)});
  VelmoraRun run = RunVelmora({"--headless", "--data-dir", data.path, "--input", first, "--frames", "135"});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  ASSERT_EQ(run.Of("UI").size(), 2u);
  ASSERT_NE(Button(run.Of("UI")[0], "ToggleAutoRenderScale"), nullptr);
  EXPECT_EQ(TextOf(run.Of("UI")[0], "ToggleAutoRenderScale Caption"), "On");
  EXPECT_EQ(TextOf(run.Of("UI")[0], "AutoScaleLabel"), "Auto resolution");
  EXPECT_EQ(TextOf(run.Of("UI")[1], "ToggleAutoRenderScale Caption"), "Off");
  EXPECT_EQ(StoredPrefs(data.path)["AutoRenderScale"], 0);

  // No AcceptPolicy here: the first launch stored the consent in the same folder.
  const std::string again = Script(data, {Click(125, "OpenSettings"), Dump(128)});
  VelmoraRun next = RunVelmora({"--headless", "--data-dir", data.path, "--input", again, "--frames", "130"});
  ASSERT_EQ(next.Of("UI").size(), 1u);
  EXPECT_EQ(TextOf(next.Of("UI")[0], "ToggleAutoRenderScale Caption"), "Off");
}

}  // namespace
