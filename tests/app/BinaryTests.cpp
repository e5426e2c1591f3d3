/*
 * Runs the real velmora executable as a child process and judges it from outside, by exit code,
 * terminating signal, output and the files it leaves. Each test that needs a data folder makes its
 * own, so no state passes between tests. Several tests start the binary twice on one folder, first
 * to change the store and then with "prefs dump" to read it back. The codes are part of the
 * contract: 1 for a data folder that cannot be used, 2 for a request that cannot be met.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/prefs/SqlitePrefStore.h"
#include "support/RunProcess.h"

namespace fs = std::filesystem;

namespace {

// Points the binary at the test content through its environment. The two adjacent string literals
// are joined by the compiler into one NAME=value entry.
ProcessResult Velmora(const std::vector<std::string>& args) {
  return RunProcess(VELMORA_BINARY, args, {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR});
}

TEST(Binary, AHeadlessRunOnAFreshFolderWritesNoProgress) {
  TempDir data;
  ProcessResult run = Velmora({"--headless", "--seconds", "2", "--data-dir", data.path});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::exists(fs::path(data.path) / "prefs.sqlite3"));
  EXPECT_TRUE(fs::exists(fs::path(data.path) / "velmora.log"));

  ProcessResult dump = Velmora({"prefs", "dump", "--data-dir", data.path});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  // The store file exists by now but holds no keys, so a run without progress must not write
  // defaults into it.
  EXPECT_EQ(dump.out, "{}\n");
}

TEST(Binary, PrefsDumpPrintsEveryKeySortedAndTyped) {
  TempDir data;
  {
    std::string error;
    // The inner block ends the store's life before the dump process opens the same file.
    auto store = platform::SqlitePrefStore::Open(fs::path(data.path) / "prefs.sqlite3", &error);
    ASSERT_TRUE(store) << error;
    store->SetInt("Coins", 300);
    // Must print as 0.8. Widened to double, the float would read 0.800000011920929.
    store->SetFloat("Sound", 0.8f);
    store->SetString("Name", "Ada \"the racer\"");
    // Written last but expected first, which shows that the output is sorted and not in insertion
    // order.
    store->SetInt("Achievement1Available", 1);
  }
  ProcessResult dump = Velmora({"prefs", "dump", "--data-dir", data.path});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_EQ(dump.out,
            "{\"Achievement1Available\":1,\"Coins\":300,\"Name\":\"Ada \\\"the racer\\\"\","
            "\"Sound\":0.8}\n");
}

TEST(Binary, AGarbageStoreIsMovedAsideAndTheGameStillStarts) {
  TempDir data;
  const fs::path prefs = fs::path(data.path) / "prefs.sqlite3";
  std::ofstream(prefs) << "this is not a database, it is a shopping list";
  ProcessResult run = Velmora({"--headless", "--seconds", "1", "--data-dir", data.path});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("prefs.sqlite3"), std::string::npos) << run.err;

  int corruptCopies = 0;
  // Matches by prefix because the text after "corrupt-" is not fixed here. Exactly one copy means
  // the bad file was set aside once.
  for (const auto& entry : fs::directory_iterator(data.path))
    if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) ++corruptCopies;
  EXPECT_EQ(corruptCopies, 1);
  // A second start finds a usable, empty store in the old one's place.
  EXPECT_EQ(Velmora({"prefs", "dump", "--data-dir", data.path}).out, "{}\n");
}

TEST(Binary, AnUnusableDataFolderIsAClearErrorNotACrash) {
  TempDir data;
  // A regular file used as a parent folder makes "file/sub" impossible to create, even for a user
  // whom permissions would not stop.
  const fs::path blocker = fs::path(data.path) / "file";
  std::ofstream(blocker) << "x";
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--headless", "--seconds", "1", "--data-dir", (blocker / "sub").string()},
           {"prefs", "dump", "--data-dir", (blocker / "sub").string()}}) {
    ProcessResult run = Velmora(args);
    // Signal 0 means the process ended by itself and was not brought down by a crash.
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("data directory"), std::string::npos) << run.err;
  }
}

// Two copies on one folder would each write from their own balance and the
// last writer would undo the other: the second copy is turned away before it
// opens anything, and the lock goes with the first however it ends.
TEST(Binary, OnlyOneCopyOfTheGameUsesADataFolder) {
  TempDir data;
  // A billion seconds keeps this copy running, and holding the folder, until the test kills it.
  BackgroundProcess first(
      VELMORA_BINARY,
      {"--headless", "--mode", "1", "--level", "0", "--seconds", "1e9", "--data-dir", data.path},
      {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR});
  // Its first event line means it is past start-up, folder locked.
  ASSERT_TRUE(first.ReadLine(std::chrono::seconds(60)).has_value());
  const std::string refusal = "another Velmora is using " + data.path;
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--headless", "--seconds", "1", "--data-dir", data.path},
                                             {"prefs", "dump", "--data-dir", data.path}}) {
    ProcessResult second = Velmora(args);
    EXPECT_EQ(second.exitCode, 1) << args[0];
    EXPECT_NE(second.err.find(refusal), std::string::npos) << second.err;
    EXPECT_EQ(second.err.find("preferences:"), std::string::npos)
        << "the store was not opened: " << second.err;
  }

  // SIGKILL cannot be caught, so no exit code of the game runs. The lock must fall away with the
  // process, and the Mode value found below must have been stored while it was still running.
  EXPECT_EQ(first.Kill(SIGKILL).signal, SIGKILL);
  ProcessResult next = Velmora({"--headless", "--seconds", "1", "--data-dir", data.path});
  EXPECT_EQ(next.exitCode, 0) << next.err;
  ProcessResult dump = Velmora({"prefs", "dump", "--data-dir", data.path});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.out.find("\"Mode\":1"), std::string::npos)
      << "the first copy's choice is kept: " << dump.out;
}

// Without a display a window run falls back to headless, but a picture or a
// timing cannot be had that way: an error, not a quiet success without them.
TEST(Binary, AScreenshotOrBenchWithoutADisplayIsAnError) {
  TempDir data;
  const std::string shot = data.path + "/shot.png";
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--frames", "3", "--screenshot", shot, "--data-dir", data.path},
                                             {"--bench-frames", "10", "--data-dir", data.path}}) {
    // Empty display variables make the result the same on a desktop and on a build machine without
    // a screen.
    ProcessResult run =
        RunProcess(VELMORA_BINARY, args,
                   {"VELMORA_CONTENT_DIR=" VELMORA_TEST_CONTENT_DIR, "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(run.exitCode, 2) << args[0];
    EXPECT_NE(run.err.find("needs a window, and no display was found"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(shot));
}

TEST(Binary, HelpVersionAndBadFlags) {
  ProcessResult help = Velmora({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
  ProcessResult version = Velmora({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // rfind with position 0 can match at the very start only, so this is a prefix test.
  EXPECT_EQ(version.out.rfind("velmora ", 0), 0u);
  ProcessResult bad = Velmora({"--frobnicate"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("--frobnicate"), std::string::npos);
}

}  // namespace
