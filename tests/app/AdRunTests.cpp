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
