// The first lesson as a player meets it: the first start of city level 0
// from the level grid teaches it, prompt by prompt, and stores it done; the
// next start does not; the settings teach it again. A run opened with --mode
// has none unless --lesson asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/VelmoraRun.h"

namespace {

const std::vector<std::string> kPrompts = {
    "Accelerate to get going",  "Steer to turn",
    "Brake to slow down",       "Follow the arrows on the ground",
    "Drive into the green bay", "Stop and hold still until the gauge fills"};

// The prompts the dumps show, each once, in the order they came up.
std::vector<std::string> PromptsShown(const VelmoraRun& run) {
  std::vector<std::string> shown;
  for (const auto& ui : run.Of("UI")) {
    const std::string text = TextOf(ui, "LessonPromptText");
    if (text != "<none>" && (shown.empty() || shown.back() != text)) shown.push_back(text);
  }
  return shown;
}

int Count(const VelmoraRun& run, const std::string& event, const std::string& step) {
  int n = 0;
  for (const auto& e : run.Of(event)) n += e.value("step", "") == step;
  return n;
}

// The menus' level grid, a run, home, the grid again, then the settings' replay.
constexpr int kHome = 2400, kAgain = 3800, kEnd = 4700;

TEST(FirstLessonRun, TheFirstStartFromTheGridTeachesItTheNextDoesNotAndTheSettingsTeachItAgain) {
  TempDir data;
  std::vector<std::string> steps = {Click(130, "AcceptPolicy"), Click(140, "Play"), Click(150, "SelectMode1"),
                                    Click(160, "Continue"), Click(180, "SelectLevel0")};
  for (int frame = 190; frame < kHome; frame += 8) steps.push_back(Dump(frame));
  for (const std::string& step :
       {Click(kHome, "Home"), Click(kHome + 20, "Play"), Click(kHome + 30, "SelectMode1"),
        Click(kHome + 40, "Continue"), Click(kHome + 50, "SelectLevel0"), Click(kAgain, "Home"),
        Click(kAgain + 20, "OpenSettings"), Click(kAgain + 30, "ReplayLesson")})
    steps.push_back(step);
  const VelmoraRun run = RunVelmora({"--headless", "--autopilot", "--data-dir", data.path, "--input",
                                     Script(data, steps), "--frames", std::to_string(kEnd)});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;

  // Each prompt on screen in turn, ticked once done; in the bay the last follows
  // at once (the gauge is filling), and it goes with the level.
  std::vector<std::string> expected;
  for (size_t i = 0; i < kPrompts.size(); ++i) {
    expected.push_back(kPrompts[i]);
    if (i + 2 < kPrompts.size()) expected.push_back("\u2713 " + kPrompts[i]);
  }
  EXPECT_EQ(PromptsShown(run), expected);
  const auto done = run.Of("LessonDone");
  ASSERT_EQ(done.size(), 1u);
  const auto complete = run.Of("MissionComplete");
  ASSERT_GE(complete.size(), 2u);
  EXPECT_EQ(done[0]["frame"], complete[0]["frame"]) << "done with the level";
  EXPECT_LT(complete[1]["frame"].get<int>(), kAgain);
  // One lesson in the first run, none in the second, one more from the settings.
  std::vector<int> accelerate;
  for (const auto& e : run.Of("LessonPrompt"))
    if (e["step"] == "Accelerate") accelerate.push_back(e["frame"]);
  ASSERT_EQ(accelerate.size(), 2u);
  EXPECT_LT(accelerate[0], kHome);
  EXPECT_GT(accelerate[1], kAgain) << "the second start from the grid had none";
  EXPECT_EQ(Count(run, "LessonPrompt", "HoldInBay"), 1);
  EXPECT_EQ(StoredPrefs(data.path)["LessonDone"], 0) << "the replay is not done until its level is";
}

TEST(FirstLessonRun, ARunOpenedWithModeHasNoneUnlessLessonAsks) {
  TempDir data;
  const auto run = [&](bool lesson) {
    std::vector<std::string> args = {"--headless", "--mode", "1",          "--level", "0",
                                     "--seconds",  "6",      "--data-dir", data.path};
    if (lesson) args.push_back("--lesson");
    return RunVelmora(args);
  };
  const VelmoraRun plain = run(false);
  ASSERT_EQ(plain.process.exitCode, 0) << plain.process.err;
  EXPECT_TRUE(plain.Of("LessonPrompt").empty());
  const VelmoraRun taught = run(true);
  ASSERT_EQ(taught.Of("LessonPrompt").size(), 1u);
  EXPECT_EQ(taught.Of("LessonPrompt")[0]["step"], "Accelerate");
  EXPECT_EQ(taught.Of("LessonPrompt")[0]["control"], "Hold W or the Up arrow");
}

}  // namespace
