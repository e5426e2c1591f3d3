// Every shipped level, driven by the built-in driver through the velmora
// binary: each must be finished within its time, cleanly, as a player could.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/VelmoraRun.h"

namespace {

// The countdown ends and the clock starts this many seconds into a run.
constexpr double kClockStarts = 4.25;

// One level file reduced to what a run needs. The defaults also stand for fields the JSON leaves
// out, so a level without a levelTime gets 0 and could not pass the time check.
struct ShippedLevel {
  std::string folder;  // "city" or "port"
  int index = 0;
  int mode = 1;
  int vehicle = 0;  // the hatchback for bays, the container truck for yards, the forklift for pallets
  int levelTime = 0;
  int reward = 0;
  std::string type;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failing case, so it must stay in the same namespace as the type.
void PrintTo(const ShippedLevel& l, std::ostream* os) {
  *os << "levels/" << l.folder << "/" << l.index << " (" << l.type << ", vehicle " << l.vehicle << ")";
}

// Reads the level list from the content folder, so a new level file becomes a new test case with
// no change here. GoogleTest calls it while registering the parameterized cases, before any test
// body runs, and two tests call it again for themselves.
std::vector<ShippedLevel> ShippedLevels() {
  std::vector<ShippedLevel> levels;
  for (const auto& [folder, mode] : {std::pair<std::string, int>{"city", 1}, {"port", 2}}) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = std::filesystem::path(VELMORA_TEST_CONTENT_DIR) / "levels" / folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no defined order. Sorting the zero-padded names gives a stable one
    // and puts city level 0 at the front, which the store test below relies on.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
      std::ifstream in(file);
      const nlohmann::json level = nlohmann::json::parse(in, nullptr, false);
      ShippedLevel l;
      l.folder = folder;
      // The file name is the level number: "07.json" has the stem "07" and gives index 7. A stem
      // that does not start with a number makes stoi throw.
      l.index = std::stoi(file.stem().string());
      l.mode = mode;
      l.type = level.value("levelType", "");
      l.vehicle = l.type == "ForkLifter" ? 14 : l.type == "Truck" ? 13 : 0;
      l.levelTime = level.value("levelTime", 0);
      l.reward = level.value("reward", 0);
      levels.push_back(l);
    }
  }
  return levels;
}

// What a level's run must pass through, in order.
std::vector<std::string> Milestones(const VelmoraRun& run) {
  std::vector<std::string> out;
  // Events are visited in stream order, so comparing the result with a fixed list checks the
  // sequence as well as the counts.
  for (const auto& e : run.events) {
    const std::string name = e.value("event", "");
    if (name == "Parking1Complete" || name == "VehicleLifted" || name == "MissionComplete")
      out.push_back(name);
  }
  return out;
}

// Runs one level with the built-in driver at the default frame rate. The caller picks the length
// in seconds, counted from the start of the run and so including the countdown.
VelmoraRun Autopilot(int mode, int level, int vehicle, double seconds, const std::string& dataDir) {
  return RunVelmora({"--headless", "--autopilot", "--mode", std::to_string(mode), "--level",
                     std::to_string(level), "--vehicle", std::to_string(vehicle), "--seconds",
                     std::to_string(seconds), "--data-dir", dataDir});
}

class EveryShippedLevel : public testing::TestWithParam<ShippedLevel> {};

TEST_P(EveryShippedLevel, IsFinishedByTheAutopilotWithinItsTime) {
  const ShippedLevel& l = GetParam();
  TempDir data;
  const VelmoraRun run = Autopilot(l.mode, l.index, l.vehicle, kClockStarts + l.levelTime + 2.0, data.path);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const auto complete = run.Of("MissionComplete");
  ASSERT_EQ(complete.size(), 1u) << "outcome " << run.result.dump();
  EXPECT_LT(complete[0]["t"].get<double>(), kClockStarts + l.levelTime);
  const std::vector<std::string> expected =
      l.type == "ForkLifter"
          ? std::vector<std::string>{"Parking1Complete", "VehicleLifted", "MissionComplete"}
          : std::vector<std::string>{"MissionComplete"};
  EXPECT_EQ(Milestones(run), expected);
  EXPECT_TRUE(run.Of("MissionFail").empty());
  EXPECT_TRUE(run.Of("HurdleHit").empty()) << "drives round the hurdles";
  EXPECT_TRUE(run.Of("VehicleHit").empty()) << "and the parked cars";
  EXPECT_EQ(run.result["outcome"], "complete");
  EXPECT_EQ(run.result[l.mode == 1 ? "LevelsUnlockedCity" : "LevelsUnlockedPort"], 1);
  // The level's star lines are within reach of a clean drive on its line.
  const auto stars = run.Of("Stars");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0]["stars"], 3) << stars[0].dump();
}

// Builds names such as "city0_Parking". GoogleTest requires them to be unique and made of letters,
// digits and underscores, so a levelType with other characters would be refused.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryShippedLevel, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<ShippedLevel>& info) {
                           return info.param.folder + std::to_string(info.param.index) + "_" +
                                  info.param.type;
                         });

// The levels above are driven with vehicles 0, 13 and 14; every other vehicle
// of the showroom must finish a level of its kind too: each city car a city
// level further up the list the dearer it is, the flatbed and the heavy
// forklift the last yard of theirs.
struct VehicleRun {
  int vehicle;
  int mode;
  int level;
};

void PrintTo(const VehicleRun& r, std::ostream* os) {
  *os << "vehicle " << r.vehicle << " on mode " << r.mode << " level " << r.level;
}

std::vector<VehicleRun> OtherVehicleRuns() {
  std::vector<VehicleRun> runs;
  // Car 1 gets level 2 and car 12 gets level 24, all in mode 1.
  for (int car = 1; car <= 12; ++car) runs.push_back({car, 1, 2 * car});
  runs.push_back({15, 2, 39});  // Truck
  runs.push_back({16, 2, 37});  // ForkLifter
  return runs;
}

class EveryShippedVehicle : public testing::TestWithParam<VehicleRun> {};

TEST_P(EveryShippedVehicle, FinishesALevelOfItsKind) {
  const VehicleRun& r = GetParam();
  const std::vector<ShippedLevel> levels = ShippedLevels();
  // Searches by mode and index because a level's place in the list is not its index: the port
  // levels come after all the city ones.
  const auto level = std::find_if(levels.begin(), levels.end(), [&](const ShippedLevel& l) {
    return l.mode == r.mode && l.index == r.level;
  });
  // Stops here if the level is gone, before the end iterator would be dereferenced.
  ASSERT_NE(level, levels.end());
  // Catches a reordering of the content that would leave this vehicle with a level of another
  // kind.
  EXPECT_EQ(level->type, r.vehicle == 15 ? "Truck" : r.vehicle == 16 ? "ForkLifter" : "Parking");
  TempDir data;
  const VelmoraRun run =
      Autopilot(r.mode, r.level, r.vehicle, kClockStarts + level->levelTime + 2.0, data.path);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const auto complete = run.Of("MissionComplete");
  ASSERT_EQ(complete.size(), 1u) << "outcome " << run.result.dump();
  EXPECT_LT(complete[0]["t"].get<double>(), kClockStarts + level->levelTime);
  EXPECT_TRUE(run.Of("MissionFail").empty());
  EXPECT_TRUE(run.Of("HurdleHit").empty());
  EXPECT_TRUE(run.Of("VehicleHit").empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryShippedVehicle, testing::ValuesIn(OtherVehicleRuns()),
                         [](const testing::TestParamInfo<VehicleRun>& info) {
                           return "vehicle" + std::to_string(info.param.vehicle);
                         });

TEST(AutopilotRuns, ACityLevelLeavesTheUnlockAndTheRewardInTheStore) {
  const std::vector<ShippedLevel> levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  const ShippedLevel& first = levels.front();
  // Makes sure the front of the list is the level that the fixed arguments 1, 0, 0 below run,
  // since its time and reward are used as the expected values.
  ASSERT_EQ(first.folder + std::to_string(first.index), "city0");
  TempDir data;
  const VelmoraRun run = Autopilot(1, 0, 0, kClockStarts + first.levelTime, data.path);
  ASSERT_EQ(run.Of("MissionComplete").size(), 1u);
  // A second process reads the store after the first has ended, so this checks what reached the
  // disk and not what the run reported.
  ProcessResult dump = RunProcess(VELMORA_BINARY, {"prefs", "dump", "--data-dir", data.path},
                                  {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  const nlohmann::json prefs = nlohmann::json::parse(dump.out);
  EXPECT_EQ(prefs["LevelsUnlockedCity"], 1);
  // Coins and gifts picked up on the way, then the level's reward.
  const int pickedUp =
      100 * static_cast<int>(run.Of("CoinPick").size()) + 1000 * static_cast<int>(run.Of("GiftPick").size());
  // The folder started empty, so the balance is exactly this run's income: three coins and one
  // gift would make 1300 plus the reward.
  EXPECT_EQ(prefs["Coins"], pickedUp + first.reward);
}

// City level 0 with a parked car left on the line the driver takes: it is
// struck on the way, once, and the level still finishes.
std::string ContentWithACarOnTheLine(TempDir& dir) {
  const std::filesystem::path content = std::filesystem::path(dir.path) / "content";
  std::filesystem::copy(VELMORA_TEST_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path file = content / "levels" / "city" / "00.json";
  nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
  level["vehicles"].push_back({{"position", {1.7, 0, 28}}, {"yaw", 0}, {"color", {0.8, 0.2, 0.2}}});
  std::ofstream(file) << level.dump();
  return content.string();
}

// Stars headless: a clean quick run earns three; a run with a hit one, and
// the best stays three in the store and in the next run's event.
TEST(AutopilotRuns, StarsAreEarnedAndTheBestSurvivesAWorseRun) {
  TempDir data, content;
  const VelmoraRun clean = Autopilot(1, 0, 0, kClockStarts + 25.0, data.path);
  ASSERT_EQ(clean.Of("Stars").size(), 1u) << clean.process.err;
  EXPECT_EQ(clean.Of("Stars")[0]["stars"], 3);
  EXPECT_EQ(clean.Of("Stars")[0]["best"], 3);
  EXPECT_EQ(clean.Of("Stars")[0]["previousBest"], 0);

  const ProcessResult hit = RunProcess(VELMORA_BINARY,
                                       {"--headless", "--autopilot", "--mode", "1", "--level", "0",
                                        "--seconds", "30", "--data-dir", data.path},
                                       {"VELMORA_CONTENT_DIR=" + ContentWithACarOnTheLine(content)});
  ASSERT_EQ(hit.exitCode, 0) << hit.err;
  std::vector<nlohmann::json> stars, hits;
  std::istringstream lines(hit.out);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_object() && e.value("event", "") == "Stars") stars.push_back(e);
    if (e.is_object() && e.value("event", "") == "VehicleHit") hits.push_back(e);
  }
  EXPECT_EQ(hits.size(), 1u);
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0]["stars"], 1);
  EXPECT_EQ(stars[0]["hits"], 1);
  EXPECT_EQ(stars[0]["best"], 3);
  EXPECT_EQ(stars[0]["previousBest"], 3);
  EXPECT_EQ(StoredPrefs(data.path)["StarsCity"], "3");

  const VelmoraRun again = Autopilot(1, 0, 0, kClockStarts + 25.0, data.path);
  ASSERT_EQ(again.Of("Stars").size(), 1u);
  EXPECT_EQ(again.Of("Stars")[0]["best"], 3);
}

// Mode 0 reports its end as LevelComplete, not MissionComplete. The check is for at least one such
// event within the 60 s.
TEST(AutopilotRuns, FreeModeEndsAtADestination) {
  TempDir data;
  const VelmoraRun run = Autopilot(0, 0, 0, 60.0, data.path);
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  ASSERT_FALSE(run.Of("LevelComplete").empty());
  EXPECT_TRUE(run.Of("MissionFail").empty());
  EXPECT_TRUE(run.Of("HurdleHit").empty());
  EXPECT_TRUE(run.Of("VehicleHit").empty());
}

}  // namespace

namespace {

// A headless run leaves undone what only shows (the driver's pose, the
// camera's clearance, the mini-map camera, the turning wheels);
// VELMORA_HEADLESS_VISUALS=1 does it all the same. Neither may change a
// rule, an event or the physics: both runs print the same lines, byte for byte.
struct VisualsCase {
  int mode = 1;
  int vehicle = 0;
  double seconds = 0.0;
};

void PrintTo(const VisualsCase& c, std::ostream* os) {
  *os << "mode " << c.mode << ", vehicle " << c.vehicle;
}

class HeadlessVisuals : public testing::TestWithParam<VisualsCase> {};

TEST_P(HeadlessVisuals, LeavingThemUndoneChangesNoEvent) {
  const VisualsCase& c = GetParam();
  std::string printed[2];
  for (int withVisuals = 0; withVisuals < 2; ++withVisuals) {
    TempDir data;
    std::vector<std::string> env = {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR};
    if (withVisuals) env.push_back("VELMORA_HEADLESS_VISUALS=1");
    const ProcessResult run = RunProcess(
        VELMORA_BINARY,
        {"--headless", "--autopilot", "--mode", std::to_string(c.mode), "--level", "0", "--vehicle",
         std::to_string(c.vehicle), "--seconds", std::to_string(c.seconds), "--data-dir", data.path},
        env);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    printed[withVisuals] = run.out;
  }
  // The run drove: bumps, pick-ups and the finish are all in what is compared.
  EXPECT_NE(printed[0].find("\"MissionComplete\""), std::string::npos) << printed[0];
  EXPECT_EQ(printed[0], printed[1]);
}

INSTANTIATE_TEST_SUITE_P(CityAndPort, HeadlessVisuals,
                         testing::Values(VisualsCase{1, 0, kClockStarts + 40},
                                         VisualsCase{2, 13, kClockStarts + 60}),
                         [](const testing::TestParamInfo<VisualsCase>& info) {
                           return info.param.mode == 1 ? "city" : "port";
                         });

}  // namespace
