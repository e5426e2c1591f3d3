// The desktop keys card as a new player meets it: the first run reached
// through the menus opens with it and counts down only once a key took it
// away; the pause panel shows it again; the next launch's run, and a run
// opened with --mode, start without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/VelmoraRun.h"

namespace {

std::string Key(int frame, const std::string& key) {
  return R"({"frame": )" + std::to_string(frame) + R"(, "key": ")" + key + R"("})";
}

bool HasPanel(const nlohmann::json& ui, const std::string& name) {
  for (const auto& p : ui["panels"])
    if (p == name) return true;
  return false;
}

// Free mode from the menus: the showroom's Continue loads the run.
std::vector<std::string> ToFreeMode(int from) {
  return {Click(from, "Play"), Click(from + 10, "SelectMode0"), Click(from + 20, "Continue")};
}

TEST(KeysCardRun, TheFirstRunFromTheMenusOpensWithTheKeysAndThePausePanelShowsThemAgain) {
  TempDir data;
  std::vector<std::string> steps = {Click(130, "AcceptPolicy")};
  for (const std::string& step : ToFreeMode(140)) steps.push_back(step);
  for (const std::string& step : {Dump(400), Key(410, "W"), Dump(700), Click(710, "Pause"),
                                  Click(720, "ShowKeys"), Dump(730), Key(740, "S"), Dump(750)})
    steps.push_back(step);
  const VelmoraRun run =
      RunVelmora({"--headless", "--data-dir", data.path, "--input", Script(data, steps), "--frames", "760"});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const auto uis = run.Of("UI");
  ASSERT_EQ(uis.size(), 4u);
  EXPECT_EQ(uis[0]["scene"], "Velmora");
  EXPECT_TRUE(HasPanel(uis[0], "KeysPanel"));
  EXPECT_EQ(TextOf(uis[0], "Key Handbrake Caption"), "Space");
  EXPECT_EQ(TextOf(uis[0], "Does Reset"), "Back on your wheels");
  EXPECT_EQ(TextOf(uis[0], "KeysHint"), "Press any key to drive");
  // Nothing counted while the card was up; the countdown once it went.
  const auto counts = run.Of("Count");
  ASSERT_FALSE(counts.empty());
  EXPECT_GE(counts[0]["frame"].get<int>(), 410);
  const auto cards = run.Of("KeysCard");
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[1]["shown"], false);
  EXPECT_NEAR(cards[1]["frame"].get<int>(), 410, 1) << "the first key press";
  EXPECT_FALSE(HasPanel(uis[1], "KeysPanel"));
  EXPECT_NE(TextOf(uis[1], "HitsLabel"), "<none>") << "the run is on";
  // From the pause panel, over it; a key goes back to it.
  EXPECT_TRUE(HasPanel(uis[2], "KeysPanel"));
  EXPECT_EQ(TextOf(uis[2], "KeysHint"), "Press any key to go back");
  EXPECT_FALSE(HasPanel(uis[3], "KeysPanel"));
  EXPECT_TRUE(HasPanel(uis[3], "PausePanel"));
  EXPECT_EQ(StoredPrefs(data.path)["KeysCardSeen"], 1);

  // The next launch's run starts counting at once.
  const VelmoraRun again = RunVelmora(
      {"--headless", "--data-dir", data.path, "--input", Script(data, ToFreeMode(130)), "--frames", "500"});
  ASSERT_EQ(again.process.exitCode, 0) << again.process.err;
  EXPECT_TRUE(again.Of("KeysCard").empty());
  EXPECT_FALSE(again.Of("Count").empty());
}

TEST(KeysCardRun, ARunOpenedWithModeHasNone) {
  TempDir data;
  const VelmoraRun run =
      RunVelmora({"--headless", "--mode", "0", "--data-dir", data.path, "--frames", "300"});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  EXPECT_TRUE(run.Of("KeysCard").empty());
  EXPECT_EQ(run.Of("Count").size(), 4u);
}

}  // namespace
