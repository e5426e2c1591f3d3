// Ads in whole headless runs: a deployment file scripts the networks, and the
// events say what every placement asked for.
#include <gtest/gtest.h>

#include <fstream>

#include "support/VelmoraRun.h"

namespace {

// Turns one placement's Ad events into short texts such as "A requested", kept in the order the
// run emitted them, so that a test can compare a whole sequence at once.
std::vector<std::string> AdSteps(const VelmoraRun& run, const std::string& placement) {
  std::vector<std::string> steps;
  for (const auto& e : run.Of("Ad"))
    if (e["placement"] == placement)
      steps.push_back(e["network"].get<std::string>() + " " + e["what"].get<std::string>());
  return steps;
}

// A city level completed with the developer key O, left through Next.
VelmoraRun CompletedLevelLeftThroughNext(const std::string& deploy) {
  TempDir data;
  const std::string input = data.path + "/input.jsonl", deployFile = data.path + "/deploy.json";
  // Both streams are temporaries, so each file is flushed and closed at the end of its statement,
  // before the binary opens it. At the default 60 frames a second Next falls at about 33.3 s of
  // the 40 s run, which leaves time for the following level's countdown.
  std::ofstream(input) << "{\"frame\": 300, \"key\": \"O\"}\n{\"frame\": 2000, \"button\": \"Next\"}\n";
  std::ofstream(deployFile) << deploy;
  VelmoraRun run = RunVelmora({"--headless", "--mode", "1", "--level", "0", "--seconds", "40", "--input",
                               input, "--deploy", deployFile, "--data-dir", data.path});
  // EXPECT rather than ASSERT, because a fatal assertion does not compile in a function that
  // returns a value.
  EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
  EXPECT_TRUE(run.malformedLines.empty());
  return run;
}

}  // namespace

TEST(AdRuns, TheEndOfACompletedLevelAsksANeverFillingAThenShowsB) {
  const VelmoraRun run = CompletedLevelLeftThroughNext(
      R"({"reachable": true, "ads": {"A": {"interstitial": {"fill": "never"}},
                                     "B": {"interstitial": {"fill": "always", "latency": 0, "length": 2}}}})");
  ASSERT_EQ(run.Of("MissionComplete").size(), 1u);
  const std::vector<std::string> steps = AdSteps(run, "GameEnd");
  // Guards the begin() + 3 below, which would run past the end of a shorter list.
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 3),
            (std::vector<std::string>{"A requested", "A requested", "B shown"}));
  EXPECT_NE(std::find(steps.begin(), steps.end(), "B closed"), steps.end()) << "it closes after its length";
  // The banner is asked for at the start of each run.
  int banners = 0;
  // Each comparison adds 0 or 1. Two are expected because Next starts a second level within the
  // same process.
  for (const auto& e : run.Of("Ad")) banners += e["kind"] == "banner" && e["what"] == "requested";
  EXPECT_EQ(banners, 2);
}

TEST(AdRuns, WithTheNetworkUnpluggedNoPlacementDoesAnythingAndTheRunGoesOn) {
  const VelmoraRun run = CompletedLevelLeftThroughNext(R"({"reachable": false})");
  for (const char* placement : {"GameEnd", "Pause", "MainMenu", "Selection"})
    EXPECT_TRUE(AdSteps(run, placement).empty()) << placement;
  EXPECT_EQ(run.Of("Scene").size(), 3u) << "Next opened the next level";
  EXPECT_EQ(run.Of("Count").size(), 8u) << "and its countdown ran on time";
}

// One file is valid JSON but not an object, the other does not exist; both must end in exit code 2
// with the same message.
TEST(AdRuns, AnUnreadableDeploymentFileStopsTheRunAtOnce) {
  TempDir data;
  const std::string bad = data.path + "/deploy.json";
  std::ofstream(bad) << "[\"not an object\"]";
  for (const std::string& file : {bad, data.path + "/missing.json"}) {
    const VelmoraRun run =
        RunVelmora({"--headless", "--seconds", "1", "--deploy", file, "--data-dir", data.path});
    EXPECT_EQ(run.process.exitCode, 2) << file;
    EXPECT_NE(run.process.err.find("cannot use deployment settings"), std::string::npos) << run.process.err;
  }
}

// The end-of-run ad after Restart covers the new run's start: that run waits
// for the ad as an app waits for the screen. Its countdown and first timer
// ticks come only after the ad's close, spaced as they were in the run before,
// and the ad's seconds are not play time.
TEST(AdRuns, AnAdAfterRestartHoldsTheNewCountdownUntilItHasClosed) {
  TempDir data;
  const std::string deployFile = data.path + "/deploy.json";
  std::ofstream(deployFile) << R"({"reachable": true, "ads": {"A": {"interstitial": {"fill": "never"}},
                                       "B": {"interstitial": {"fill": "always", "latency": 0, "length": 3}}}})";
  // City level 0 runs out of time (40 s) and shows its fail panel by frame 2900.
  const std::string input = Script(data, {Click(3000, "Restart")});
  const VelmoraRun run = RunVelmora({"--headless", "--mode", "1", "--level", "0", "--seconds", "62",
                                     "--input", input, "--deploy", deployFile, "--data-dir", data.path});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  ASSERT_EQ(run.Of("MissionFail").size(), 1u);

  // The frames of the countdown and the first timer ticks of each run.
  std::vector<std::vector<int64_t>> starts(2);
  int64_t shownAt = -1, closedAt = -1;
  size_t runIndex = 0;
  for (const auto& e : run.events) {
    const std::string kind = e.value("event", "");
    if (kind == "MissionFail") runIndex = 1;
    if (kind == "Ad" && e["placement"] == "GameEnd" && e["network"] == "B") {
      if (e["what"] == "shown") shownAt = e["frame"];
      if (e["what"] == "closed") closedAt = e["frame"];
    }
    if ((kind == "Count" || kind == "Timer") && starts[runIndex].size() < 7)
      starts[runIndex].push_back(e["frame"].get<int64_t>());
  }
  ASSERT_GE(shownAt, 3000);
  ASSERT_GT(closedAt, shownAt + 170) << "the ad plays its three seconds";
  ASSERT_EQ(starts[0].size(), 7u);
  ASSERT_EQ(starts[1].size(), 7u);
  EXPECT_GT(starts[1][0], closedAt) << "\"3\" comes after the ad has closed";
  EXPECT_LE(starts[1][0], closedAt + 2) << "and at once after it";
  for (size_t i = 1; i < 7; ++i)
    EXPECT_NEAR(starts[1][i] - starts[1][i - 1], starts[0][i] - starts[0][i - 1], 1) << "step " << i;
  const std::vector<nlohmann::json> counts = run.Of("Count");
  ASSERT_GE(counts.size(), 8u);
  EXPECT_EQ(counts[4]["text"], "3");
  EXPECT_EQ(counts[7]["text"], "Go");
  // The game clock stood still under the ad: the new "3" comes under 5 s of
  // game time after the failure (fail panel, then Restart), and the run ends
  // with the ad's three seconds missing from the clock and the play time.
  const double failedAt = run.Of("MissionFail")[0]["t"].get<double>();
  EXPECT_LT(counts[4]["t"].get<double>() - failedAt, 5.0);
  const double clockAtEnd = run.result["t"].get<double>();
  EXPECT_LT(clockAtEnd, 62.0 - 2.9);
  // The failure counts its 45 s, leaving counts the first run's seconds to the
  // Restart again, and the end of the app the second run's.
  EXPECT_EQ(StoredPrefs(data.path)["GameTime"],
            static_cast<int>(failedAt) + static_cast<int>(clockAtEnd + 1e-6));
}

// A first launch asks no network for anything (and shows no "Loading ad"
// pill) until the policy is accepted; a declined policy ends the game with
// nothing asked. A --mode run skips the question and asks at once.
TEST(AdRuns, NoAdIsAskedForBeforeThePolicyIsAccepted) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::vector<std::string> args;
    int firstAskFrom;  // the frame from which asks may come; -1: none at all
  };
  const std::vector<Case> cases = {
      {"first launch, accepted at frame 150", {Click(150, "AcceptPolicy"), Dump(140)}, {}, 150},
      {"first launch, declined", {Click(150, "DeclinePolicy")}, {}, -1},
      {"first launch, nothing answered", {Dump(140)}, {}, -1},
      {"a run from the command line", {}, {"--mode", "1", "--level", "0"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    std::vector<std::string> args = {"--headless",          "--seconds",  "4",      "--input",
                                     Script(data, c.steps), "--data-dir", data.path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const VelmoraRun run = RunVelmora(args);
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    const auto asks = run.Of("Ad");
    if (c.firstAskFrom < 0) {
      EXPECT_TRUE(asks.empty()) << asks.front().dump();
    } else {
      ASSERT_FALSE(asks.empty());
      EXPECT_GE(asks.front()["frame"].get<int>(), c.firstAskFrom) << asks.front().dump();
      if (c.firstAskFrom == 0) {
        EXPECT_LT(asks.front()["frame"].get<int>(), 10) << "at once";
      }
    }
    for (const auto& ui : run.Of("UI"))
      for (const auto& t : ui["texts"])
        EXPECT_EQ(t["text"].get<std::string>().find("Loading ad"), std::string::npos)
            << "no pill before consent";
  }
}
