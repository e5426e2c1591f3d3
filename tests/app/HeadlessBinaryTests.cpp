// velmora_headless, and velmora's headless runs handed to it: the same game
// without the window stack.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace {

const std::string kHeadlessBinary = VELMORA_TEST_BINARY_DIR "/velmora_headless";
const std::string kContent = "VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR;

std::string MapsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The event log and result of a city and a free-mode run are the same byte
// for byte whichever binary runs them: handed off, kept in velmora, or
// velmora_headless called by name.
TEST(HeadlessBinary, ARunIsTheSameInEitherBinary) {
  const std::vector<std::vector<std::string>> runs = {
      {"--headless", "--autopilot", "--mode", "1", "--level", "0", "--vehicle", "0", "--seconds", "12"},
      {"--headless", "--autopilot", "--mode", "0", "--vehicle", "0", "--seconds", "6"},
  };
  for (std::vector<std::string> args : runs) {
    SCOPED_TRACE(args[3]);
    std::vector<std::string> outputs;
    for (const auto& [binary, env] :
         std::vector<std::pair<std::string, std::string>>{{VELMORA_BINARY, ""},
                                                          {VELMORA_BINARY, "VELMORA_HEADLESS_IN_PROCESS=1"},
                                                          {kHeadlessBinary, ""}}) {
      TempDir data;
      std::vector<std::string> withData = args;
      withData.insert(withData.end(), {"--data-dir", data.path});
      std::vector<std::string> extra{kContent};
      if (!env.empty()) extra.push_back(env);
      const ProcessResult run = RunProcess(binary, withData, extra);
      ASSERT_EQ(run.exitCode, 0) << binary << " " << env << "\n" << run.err;
      outputs.push_back(run.out);
    }
    EXPECT_NE(outputs[0].find("\"result\""), std::string::npos);
    EXPECT_EQ(outputs[0], outputs[1]) << "handed off and kept in velmora";
    EXPECT_EQ(outputs[0], outputs[2]) << "handed off and velmora_headless";
  }
}

// A headless run of velmora maps neither SDL nor GL nor libcurl: it runs in
// velmora_headless, and the remote configuration's numeric loopback address
// is fetched without curl. By the first printed event the hand-off is done.
TEST(HeadlessBinary, AHeadlessRunOfVelmoraMapsNoWindowStackNorCurl) {
  TempDir data;
  BackgroundProcess run(
      VELMORA_BINARY,
      {"--headless", "--mode", "1", "--level", "0", "--vehicle", "0", "--data-dir", data.path}, {kContent});
  ASSERT_TRUE(run.ReadLine(std::chrono::seconds(60)).has_value());
  const std::string maps = MapsOf(run.Pid());
  ASSERT_FALSE(maps.empty());
  for (const char* library : {"libSDL2", "libepoxy", "libGL", "libcurl", "libcrypto"})
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
  EXPECT_NE(maps.find("velmora_headless"), std::string::npos);
  run.Kill(SIGTERM);
}

// Called without --headless it still runs headless; what needs a window is refused.
TEST(HeadlessBinary, WithoutTheFlagItRunsHeadlessAndRefusesWhatNeedsAWindow) {
  TempDir data;
  const ProcessResult run =
      RunProcess(kHeadlessBinary, {"--seconds", "1", "--data-dir", data.path}, {kContent});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"result\""), std::string::npos);

  const ProcessResult shot = RunProcess(
      kHeadlessBinary, {"--frames", "3", "--screenshot", data.path + "/shot.png", "--data-dir", data.path},
      {kContent});
  EXPECT_EQ(shot.exitCode, 2);
  EXPECT_NE(shot.err.find("--screenshot needs a window, and this binary opens none"), std::string::npos)
      << shot.err;
}

}  // namespace
