// Whole runs through the velmora binary: the event lines, the result line,
// scripted input and what the run leaves in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/VelmoraRun.h"

namespace {

using HeadlessRun = VelmoraRun;

// Adds to each run the check that its event stream was well-formed JSON. front() is reached only
// on failure, when there is at least one bad line.
HeadlessRun Velmora(const std::vector<std::string>& args) {
  HeadlessRun run = RunVelmora(args);
  EXPECT_TRUE(run.malformedLines.empty()) << "not a JSON line: " << run.malformedLines.front();
  return run;
}

// Takes the limit from the level file so that the expected times follow the content. The path has
// a fixed leading zero, so this works for levels 0 to 9; a file without levelTime makes at()
// throw.
int CityLevelTime(int level) {
  std::ifstream in(std::string(VELMORA_TEST_CONTENT_DIR) + "/levels/city/0" + std::to_string(level) +
                   ".json");
  return nlohmann::json::parse(in).at("levelTime").get<int>();
}

// The text of a running clock, with seconds padded to two digits: 65 gives "1 : 05".
std::string Running(int s) {
  return std::to_string(s / 60) + " : " + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}
// The text before the clock runs, without padding: 65 gives "1 : 5".
std::string First(int s) { return std::to_string(s / 60) + " : " + std::to_string(s % 60); }

TEST(HeadlessRuns, ACityLevelLeftAloneCountsDownAndFailsOnTime) {
  TempDir data;
  const int levelTime = CityLevelTime(0);
  // Ten seconds more than the limit are enough, as the failure is due about 5.27 s after
  // levelTime.
  HeadlessRun run = Velmora({"--headless", "--mode", "1", "--level", "0", "--vehicle", "0", "--seconds",
                             std::to_string(levelTime + 10), "--data-dir", data.path});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;

  std::vector<std::string> counts;
  for (const auto& e : run.Of("Count")) counts.push_back(e["text"]);
  EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1", "Go"}));
  EXPECT_EQ(run.Of("Count")[0]["frame"], 0);
  // "3", "2" and "1" are a second apart but "Go" follows "1" by 1.25 s. At 60 fps, 3.25 s is frame
  // 195.
  EXPECT_NEAR(run.Of("Count")[3]["t"].get<double>(), 3.25, 1e-9);
  EXPECT_EQ(run.Of("Count")[3]["frame"], 195);

  const auto timers = run.Of("Timer");
  // Two unpadded texts come first, then one for each second from levelTime down to 1. A limit of
  // 60 gives 62 events: "1 : 0" twice, "1 : 00", "0 : 59" and so on to "0 : 01". Zero is never
  // shown, as the failure takes its place.
  ASSERT_EQ(timers.size(), static_cast<size_t>(levelTime + 2));
  EXPECT_EQ(timers[0]["text"], First(levelTime));
  EXPECT_EQ(timers[1]["text"], First(levelTime));
  for (int i = 0; i < levelTime; ++i) EXPECT_EQ(timers[2 + i]["text"], Running(levelTime - i));

  const auto fails = run.Of("MissionFail");
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0]["reason"], 1);
  EXPECT_NEAR(fails[0]["t"].get<double>(), timers.back()["t"].get<double>() + 1.0, 1e-6);
  // Go at 3.25 s, the timer a second and a frame later, then one second per tick.
  EXPECT_NEAR(fails[0]["t"].get<double>(), 4.25 + 1.0 / 60 + 1.0 + levelTime, 1e-6);

  EXPECT_EQ(run.result["outcome"], "fail");
  EXPECT_EQ(run.result["coins"], 0);
  EXPECT_EQ(run.Of("Scene").front()["name"], "splash");
  EXPECT_EQ(run.Of("Scene").back()["name"], "Velmora");

  // Play time: the failure adds the seconds played so far, and the end of the
  // run adds the whole run's seconds again, as leaving through Home would.
  EXPECT_EQ(StoredPrefs(data.path)["GameTime"], (levelTime + 5) + (levelTime + 10));
}

// Relies on level 0 not timing out within 30 s, since a failure would add its own seconds to the
// total. Its limit must therefore stay above roughly 25 s.
TEST(HeadlessRuns, TheEndOfARunAddsItsPlayTime) {
  TempDir data;
  HeadlessRun run =
      Velmora({"--headless", "--mode", "1", "--level", "0", "--seconds", "30", "--data-dir", data.path});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  EXPECT_EQ(StoredPrefs(data.path)["GameTime"], 30);
}

TEST(HeadlessRuns, ScriptedKeysAndButtonsActOnTheirFrames) {
  TempDir data;
  const std::string script = data.path + "/input.jsonl";
  // Frame 300 is 5 s into the run, after the countdown has ended. The empty line in the middle
  // must be skipped, not refused.
  std::ofstream(script) << "{\"frame\": 300, \"key\": \"O\"}\n"
                           "\n"
                           "{\"frame\": 2000, \"button\": \"Next\"}\n";
  HeadlessRun run = Velmora({"--headless", "--mode", "1", "--level", "0", "--seconds", "40", "--input",
                             script, "--data-dir", data.path});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const auto fill = run.Of("ParkingFill");
  ASSERT_FALSE(fill.empty()) << "O puts the vehicle on its end position, inside the parking volume";
  // The fill may be noticed up to two frames after the key, but never before it.
  EXPECT_GE(fill[0]["frame"].get<int>(), 300);
  EXPECT_LE(fill[0]["frame"].get<int>(), 302);
  ASSERT_EQ(run.Of("MissionComplete").size(), 1u);
  EXPECT_EQ(run.result["LevelsUnlockedCity"], 1);
  // Next, clicked on the complete panel, opens level 1 in a fresh scene.
  EXPECT_EQ(run.Of("Scene").size(), 3u);
  // Two full countdowns of four, one for each level. The second starts near frame 2000 and needs
  // 195 frames, well inside the run's 2400.
  EXPECT_EQ(run.Of("Count").size(), 8u);
  // The outcome remains that of the finished level, although the next one is still under way when
  // the run stops.
  EXPECT_EQ(run.result["outcome"], "complete");
}

TEST(HeadlessRuns, PausingDuringTheCountdownMovesItOnByThePausedFrames) {
  // The same pause made in two ways, by the panel's buttons and by Escape, which both opens and
  // closes it. Both must give identical timing.
  const char* scripts[] = {
      "{\"frame\": 30, \"button\": \"Pause\"}\n{\"frame\": 330, \"button\": \"Resume\"}\n",
      "{\"frame\": 30, \"key\": \"Escape\"}\n{\"frame\": 330, \"key\": \"Escape\"}\n",
  };
  for (const char* script : scripts) {
    TempDir data;
    const std::string file = data.path + "/input.jsonl";
    std::ofstream(file) << script;
    HeadlessRun run = Velmora({"--headless", "--mode", "1", "--level", "0", "--seconds", "10", "--input",
                               file, "--data-dir", data.path});
    ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
    std::vector<std::pair<std::string, int>> counts;
    for (const auto& e : run.Of("Count")) counts.emplace_back(e["text"], e["frame"]);
    // The pause lasts from frame 30 to 330, so what was due at 60, 120 and 195 arrives 300 frames
    // later, at 360, 420 and 495. "3" was already out on frame 0 and does not move.
    EXPECT_EQ(counts,
              (std::vector<std::pair<std::string, int>>{{"3", 0}, {"2", 360}, {"1", 420}, {"Go", 495}}))
        << script;
  }
}

TEST(HeadlessRuns, AMalformedInputFileIsRefusedWithItsLine) {
  TempDir data;
  const std::string script = data.path + "/input.jsonl";
  std::ofstream(script) << "{\"frame\": 3, \"key\": \"O\"}\n{\"frame\": \"soon\", \"key\": \"P\"}\n";
  HeadlessRun run = Velmora({"--headless", "--mode", "1", "--input", script, "--data-dir", data.path});
  EXPECT_EQ(run.process.exitCode, 2);
  EXPECT_NE(run.process.err.find("input.jsonl:2"), std::string::npos) << run.process.err;
}

TEST(HeadlessRuns, AForkliftLevelPicksUpLiftsParksAndPays) {
  TempDir data;
  const std::string script = data.path + "/input.jsonl";
  // The order of the frames matters: P starts the pickup, the slider then raises the load, and O
  // comes last to put it on its end position. The gaps give each stage time to finish before the
  // next begins.
  std::ofstream(script) << "{\"frame\": 300, \"key\": \"P\"}\n"
                           "{\"frame\": 420, \"slider\": \"MoveSlider\", \"value\": 99}\n"
                           "{\"frame\": 600, \"key\": \"O\"}\n";
  HeadlessRun run = Velmora({"--headless", "--mode", "2", "--level", "1", "--vehicle", "14", "--seconds",
                             "30", "--input", script, "--data-dir", data.path});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  std::vector<std::string> order;
  for (const auto& e : run.events) {
    const std::string name = e["event"];
    if (name == "Parking1Complete" || name == "VehicleLifted" || name == "MissionComplete")
      order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Parking1Complete", "VehicleLifted", "MissionComplete"}));
  const auto fills = run.Of("ParkingFill");
  ASSERT_GE(fills.size(), 2u);
  EXPECT_EQ(fills[0]["volume"], "ParkingPoint1");
  // The pickup completes 49 frames after its volume begins to fill. With P on frame 300 that is
  // well before the slider moves on frame 420.
  EXPECT_EQ(run.Of("Parking1Complete")[0]["frame"].get<int>() - fills[0]["frame"].get<int>(), 49);
  EXPECT_EQ(run.result["outcome"], "complete");
  EXPECT_EQ(run.result["LevelsUnlockedPort"], 1);

  std::ifstream level(std::string(VELMORA_TEST_CONTENT_DIR) + "/levels/port/01.json");
  const int reward = nlohmann::json::parse(level).at("reward").get<int>();
  // Equal to the reward alone, so this run must pick up no coins or gifts on its way.
  EXPECT_EQ(run.result["coins"], reward);
  const nlohmann::json prefs = StoredPrefs(data.path);
  // A reward of 500 would leave 500 coins but 1000 in earnings.
  EXPECT_EQ(prefs["GameEarnings"], 2 * reward) << "the reward counts twice toward earnings";
  EXPECT_EQ(prefs["Coins"], reward);
  EXPECT_EQ(prefs["LevelsUnlockedPort"], 1);
}

}  // namespace

namespace {

TEST(HeadlessRuns, AnInputFileThatCannotBeReadIsRefused) {
  TempDir data;
  const std::string folder = data.path + "/inputs";
  std::filesystem::create_directory(folder);
  struct Case {
    std::string path;
    const char* says;
  };
  // A folder needs a case of its own because on Linux opening one for reading can succeed, with
  // the error coming at the first read. Each refusal must name the path as well as the reason.
  for (const Case& c :
       {Case{folder, "it is a folder"}, Case{data.path + "/none.jsonl", "cannot read input file"}}) {
    HeadlessRun run = Velmora({"--headless", "--seconds", "1", "--input", c.path, "--data-dir", data.path});
    EXPECT_EQ(run.process.exitCode, 2) << c.path;
    EXPECT_NE(run.process.err.find(c.says), std::string::npos) << run.process.err;
    EXPECT_NE(run.process.err.find(c.path), std::string::npos) << run.process.err;
  }
}

// Counts lines and not occurrences: a line holding the piece twice still adds 1.
size_t LinesWith(const std::string& text, const std::string& piece) {
  size_t n = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) n += line.find(piece) != std::string::npos;
  return n;
}

// A misspelt key or button is one warning each, naming the script's line,
// and the run goes on without it.
TEST(HeadlessRuns, UnknownKeysAndButtonsInTheInputAreOneWarningEach) {
  TempDir data;
  const std::string script = data.path + "/input.jsonl";
  // Covers a repeated unknown key, a held key with an unknown name, a repeated unknown button, a
  // real button that is not on screen, and a valid key. The last frame is 70, within the 120
  // frames of a two-second run.
  std::ofstream(script) << "{\"frame\": 10, \"key\": \"Spcae\"}\n"
                           "{\"frame\": 20, \"key\": \"Spcae\"}\n"
                           "{\"frame\": 30, \"hold\": \"w\", \"frames\": 5}\n"
                           "{\"frame\": 40, \"button\": \"Pasue\"}\n"
                           "{\"frame\": 50, \"button\": \"Pasue\"}\n"
                           "{\"frame\": 60, \"button\": \"Next\"}\n"
                           "{\"frame\": 70, \"key\": \"Escape\"}\n";
  HeadlessRun run = Velmora({"--headless", "--mode", "1", "--level", "0", "--seconds", "2", "--input", script,
                             "--data-dir", data.path});
  ASSERT_EQ(run.process.exitCode, 0) << run.process.err;
  const std::string& err = run.process.err;
  EXPECT_EQ(LinesWith(err, "unknown key 'Spcae'"), 1u) << err;
  EXPECT_EQ(LinesWith(err, "input.jsonl:1: unknown key 'Spcae'"), 1u) << err;
  EXPECT_EQ(LinesWith(err, "input.jsonl:3: unknown key 'w'"), 1u) << err;
  EXPECT_EQ(LinesWith(err, "unknown button 'Pasue'"), 1u) << err;
  EXPECT_EQ(LinesWith(err, "input.jsonl:4: unknown button 'Pasue'"), 1u) << err;
  EXPECT_EQ(LinesWith(err, "input.jsonl:6: button 'Next' is not shown on frame 60"), 1u) << err;
  // One each for 'Spcae', 'w', 'Pasue' and the hidden Next.
  EXPECT_EQ(LinesWith(err, "skipped"), 4u) << "what the run does instead: " << err;
  EXPECT_EQ(LinesWith(err, "Escape"), 0u) << "a known key is no warning: " << err;
}

// Events reach a program reading the stream while the run is still going:
// here the first scene's line, from a run that then waits in the menus.
TEST(HeadlessRuns, EventsReachAReaderByTheEndOfTheirFrame) {
  TempDir data;
  // The run is far too long to end during the test, so a line can arrive only if output is flushed
  // while the game is going. Output held back until exit would let the 20 s wait expire.
  BackgroundProcess game(VELMORA_BINARY, {"--headless", "--seconds", "1e9", "--data-dir", data.path},
                         {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR});
  const std::optional<std::string> line = game.ReadLine(std::chrono::seconds(20));
  // Fatal, because the optional is dereferenced next.
  ASSERT_TRUE(line.has_value()) << "nothing arrived while the run went on";
  const nlohmann::json event = nlohmann::json::parse(*line, nullptr, false);
  EXPECT_EQ(event.value("event", ""), "Scene") << *line;
  EXPECT_EQ(event.value("name", ""), "splash") << *line;
}

}  // namespace
