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

struct Launch {
  VelmoraRun run;
  nlohmann::json ui;  // the last UI dump
  nlohmann::json prefs;
};

// One launch into the menu: accept the policy, open the daily panel, claim,
// optionally watch the double-reward video, then dump the screen.
Launch DailyLaunch(TempDir& data, const std::string& now, bool watchVideo) {
  const std::string script = data.path + "/input.jsonl";
  {
    std::ofstream out(script);
    out << R"({"frame": 200, "button": "AcceptPolicy"})"
           "\n"
        << R"({"frame": 210, "button": "OpenDailyRewards"})"
           "\n"
        << R"({"frame": 220, "button": "ClaimDailyReward"})"
           "\n";
    if (watchVideo)
      out << R"({"frame": 240, "button": "WatchVideo"})"
             "\n";
    out << R"({"frame": 400, "dump": "ui"})"
           "\n";
  }
  const std::string deploy = data.path + "/deploy.json";
  std::ofstream(deploy) << R"({"ads": {"A": {"rewarded": {"fill": "always", "latency": 0, "length": 1.0}}}})";
  Launch l;
  l.run = RunVelmora({"--headless", "--seconds", "7", "--now", now, "--deploy", deploy, "--input", script,
                      "--data-dir", data.path});
  EXPECT_EQ(l.run.process.exitCode, 0) << l.run.process.err;
  const auto dumps = l.run.Of("UI");
  if (!dumps.empty()) l.ui = dumps.back();
  ProcessResult dump = RunProcess(VELMORA_BINARY, {"prefs", "dump", "--data-dir", data.path},
                                  {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR});
  l.prefs = nlohmann::json::parse(dump.out, nullptr, false);
  return l;
}

std::string TextOf(const nlohmann::json& ui, const std::string& name) {
  for (const auto& t : ui["texts"])
    if (t["name"] == name) return t["text"];
  return "<none>";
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

  Launch back = DailyLaunch(data, "2026-12-31T10:00:00Z", false);
  EXPECT_EQ(back.prefs["Coins"], 25000) << "a clock set back opens nothing";
  EXPECT_EQ(back.prefs["LastReward"], 1);
}

TEST(RewardRuns, AStoreVideoPaysItsPack) {
  TempDir data;
  const std::string script = data.path + "/input.jsonl";
  std::ofstream(script) << R"({"frame": 200, "button": "AcceptPolicy"})"
                           "\n"
                        << R"({"frame": 210, "button": "OpenStore"})"
                           "\n"
                        << R"({"frame": 220, "button": "RewardCoinPack1"})"
                           "\n";
  const std::string deploy = data.path + "/deploy.json";
  std::ofstream(deploy) << R"({"ads": {"A": {"rewarded": {"fill": "always", "latency": 0, "length": 1.0}}}})";
  VelmoraRun run = RunVelmora(
      {"--headless", "--seconds", "6", "--deploy", deploy, "--input", script, "--data-dir", data.path});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  ASSERT_EQ(run.Of("RewardUser").size(), 1u);
  EXPECT_EQ(run.Of("RewardUser")[0]["screen"], "store");
  EXPECT_EQ(run.Of("RewardUser")[0]["coins"], 1000);
  EXPECT_EQ(run.result["coins"], 1000);
}

TEST(RewardRuns, ShowroomVideosUnlockAVehicleWithoutTouchingTheBalance) {
  TempDir data;
  const std::string script = data.path + "/input.jsonl";
  std::ofstream(script) << R"({"frame": 200, "button": "AcceptPolicy"})"
                           "\n"
                        << R"({"frame": 210, "button": "Play"})"
                           "\n"
                        << R"({"frame": 220, "button": "SelectMode1"})"
                           "\n"
                        << R"({"frame": 240, "button": "Next"})"
                           "\n"
                        << R"({"frame": 260, "button": "WatchVideo"})"
                           "\n"
                        << R"({"frame": 400, "button": "WatchVideo"})"
                           "\n";
  const std::string deploy = data.path + "/deploy.json";
  std::ofstream(deploy) << R"({"ads": {"A": {"rewarded": {"fill": "always", "latency": 0, "length": 1.0}}}})";
  VelmoraRun run = RunVelmora(
      {"--headless", "--seconds", "9", "--deploy", deploy, "--input", script, "--data-dir", data.path});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const auto grants = run.Of("RewardUser");
  ASSERT_EQ(grants.size(), 2u) << "vehicle 1 needs two videos";
  EXPECT_EQ(grants[0]["screen"], "showroom");
  EXPECT_EQ(grants[0]["paid"], "a video toward unlocking");
  EXPECT_EQ(grants[1]["paid"], "the vehicle unlocked");
  ProcessResult dump = RunProcess(VELMORA_BINARY, {"prefs", "dump", "--data-dir", data.path},
                                  {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR});
  const nlohmann::json prefs = nlohmann::json::parse(dump.out, nullptr, false);
  EXPECT_EQ(prefs["Vehicle1"], 1);
  EXPECT_EQ(prefs.value("Coins", 0), 0) << "a video unlock costs nothing";
  EXPECT_EQ(prefs["IsVehicleReward"], 0);
}

}  // namespace
