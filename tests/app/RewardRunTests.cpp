// The daily prizes and rewarded videos through the binary, over several
// launches with the clock set by --now: claims that open a day apart, a
// missed day, a clock set back, and the double-reward video.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/VelmoraRun.h"

namespace {

// A deployment where network A's rewarded video fills at once and plays a second.
std::string RewardedAtOnce(TempDir& data) {
  const std::string deploy = data.path + "/deploy.json";
  std::ofstream(deploy) << R"({"ads": {"A": {"rewarded": {"fill": "always", "latency": 0, "length": 1.0}}}})";
  return deploy;
}

// A menu launch with `steps` after accepting the policy; the clock at `now` when given.
VelmoraRun MenuLaunch(TempDir& data, std::vector<std::string> steps, double seconds,
                      const std::string& now = "") {
  steps.insert(steps.begin(), Click(200, "AcceptPolicy"));
  std::vector<std::string> args = {"--headless",        "--seconds",          std::to_string(seconds),
                                   "--deploy",          RewardedAtOnce(data), "--input",
                                   Script(data, steps), "--data-dir",         data.path};
  if (!now.empty()) args.insert(args.end(), {"--now", now});
  VelmoraRun run = RunVelmora(args);
  EXPECT_EQ(run.process.exitCode, 0) << run.process.err;
  return run;
}

struct Launch {
  VelmoraRun run;
  nlohmann::json ui;  // the last UI dump
  nlohmann::json prefs;
};

// Opens the daily panel, claims, optionally watches the double-reward video, then dumps the screen.
Launch DailyLaunch(TempDir& data, const std::string& now, bool watchVideo) {
  std::vector<std::string> steps = {Click(210, "OpenDailyRewards"), Click(220, "ClaimDailyReward")};
  if (watchVideo) steps.push_back(Click(240, "WatchVideo"));
  steps.push_back(Dump(400));
  Launch l;
  l.run = MenuLaunch(data, steps, 7, now);
  const auto dumps = l.run.Of("UI");
  if (!dumps.empty()) l.ui = dumps.back();
  l.prefs = StoredPrefs(data.path);
  return l;
}

TEST(RewardRuns, DailyPrizesOverSeveralDaysWithTheDoubleRewardVideo) {
  TempDir data;
  Launch first = DailyLaunch(data, "2027-01-01T10:00:00Z", true);
  EXPECT_EQ(first.prefs["Coins"], 10000) << "5000 for day 1, 5000 more for the video";
  EXPECT_EQ(TextOf(first.ui, "DailyRewardMessage"), "You Got 10000 Coins");
  EXPECT_EQ(first.prefs["IsDailyReward"], 0) << "the dispatch cleared its flag";
  ASSERT_EQ(first.run.Of("RewardUser").size(), 1u);
  EXPECT_EQ(first.run.Of("RewardUser")[0]["screen"], "daily");

  Launch second = DailyLaunch(data, "2027-01-02T10:30:00Z", false);
  EXPECT_EQ(second.prefs["Coins"], 20000) << "day 2 pays 10000";
  EXPECT_EQ(second.prefs["LastReward"], 2);

  Launch missed = DailyLaunch(data, "2027-01-04T11:00:00Z", false);
  EXPECT_EQ(missed.prefs["LastReward"], 1) << "a missed day starts the cycle again";
  EXPECT_EQ(missed.prefs["Coins"], 25000);

  Launch back = DailyLaunch(data, "2027-01-04T01:00:00Z", false);
  EXPECT_EQ(back.prefs["Coins"], 25000) << "a clock set back by less than a day opens nothing";
  EXPECT_EQ(back.prefs["LastReward"], 1);

  // A last claim more than a day ahead of the clock cannot have been made on
  // it; rather than wait for the clock to get there, the cycle starts again.
  Launch farBack = DailyLaunch(data, "2026-12-31T10:00:00Z", false);
  EXPECT_EQ(farBack.prefs["Coins"], 30000);
  EXPECT_EQ(farBack.prefs["LastReward"], 1);
  EXPECT_NE(farBack.run.process.err.find("more than a day in the future"), std::string::npos);
}

TEST(RewardRuns, AStoreVideoPaysItsPack) {
  TempDir data;
  VelmoraRun run = MenuLaunch(data, {Click(210, "OpenStore"), Click(220, "RewardCoinPack1")}, 6);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  ASSERT_EQ(run.Of("RewardUser").size(), 1u);
  EXPECT_EQ(run.Of("RewardUser")[0]["screen"], "store");
  EXPECT_EQ(run.Of("RewardUser")[0]["coins"], 1000);
  EXPECT_EQ(run.result["coins"], 1000);
}

// Two or three taps of a pack in one frame used to play network A's and B's
// videos at once and pay each; the panel and the front now take one.
TEST(RewardRuns, APackTappedSeveralTimesInOneFramePaysOnce) {
  TempDir data;
  VelmoraRun run = MenuLaunch(data,
                              {Click(210, "OpenStore"), Click(220, "RewardCoinPack1"),
                               Click(220, "RewardCoinPack1"), Click(220, "RewardCoinPack1")},
                              6);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  EXPECT_EQ(run.Of("RewardUser").size(), 1u);
  EXPECT_EQ(run.result["coins"], 1000);
}

TEST(RewardRuns, ShowroomVideosUnlockAVehicleWithoutTouchingTheBalance) {
  TempDir data;
  VelmoraRun run = MenuLaunch(data,
                              {Click(210, "Play"), Click(220, "SelectMode1"), Click(240, "Next"),
                               Click(260, "WatchVideo"), Click(400, "WatchVideo")},
                              9);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const auto grants = run.Of("RewardUser");
  ASSERT_EQ(grants.size(), 2u) << "vehicle 1 needs two videos";
  EXPECT_EQ(grants[0]["screen"], "showroom");
  EXPECT_EQ(grants[0]["paid"], "a video toward unlocking");
  EXPECT_EQ(grants[1]["paid"], "the vehicle unlocked");
  const nlohmann::json prefs = StoredPrefs(data.path);
  EXPECT_EQ(prefs["Vehicle1"], 1);
  EXPECT_EQ(prefs.value("Coins", 0), 0) << "a video unlock costs nothing";
  EXPECT_EQ(prefs["IsVehicleReward"], 0);
}

}  // namespace
