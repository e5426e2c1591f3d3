/*
 * Checks the command-line parser in-process, without starting the game. ParseCommandLine takes the
 * arguments without the program name and returns a result holding the options and an error text.
 * An empty error means the arguments were accepted, so the tests look at it first and then at the
 * options. The first test covers accepted input, the second malformed input, and the last one
 * flags that are well formed but cannot work together.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, UnderstandsTheDocumentedFlags) {
  ParseResult r = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--fps", "30", "--seconds", "2.5"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.command, AppOptions::Command::Play);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.fps, 30);
  // seconds is optional. The fallback of -1 is a value the parser refuses, so a missing one cannot
  // pass for a parsed one.
  EXPECT_DOUBLE_EQ(r.options.seconds.value_or(-1), 2.5);

  ParseResult dump = ParseCommandLine({"prefs", "dump", "--data-dir", "D"});
  ASSERT_EQ(dump.error, "");
  EXPECT_EQ(dump.options.command, AppOptions::Command::PrefsDump);
  EXPECT_EQ(dump.options.dataDir, "D");

  EXPECT_EQ(ParseCommandLine({"--help"}).options.command, AppOptions::Command::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}).options.command, AppOptions::Command::Version);
  EXPECT_EQ(ParseCommandLine({}).options.fps, 60);

  ParseResult window = ParseCommandLine({"--frames", "120", "--screenshot", "shot.png", "--quality", "3",
                                         "--mode", "1", "--level", "2", "--vehicle", "1", "--thumbnail"});
  ASSERT_EQ(window.error, "");
  EXPECT_EQ(window.options.frames, 120u);
  EXPECT_EQ(window.options.screenshot, "shot.png");
  EXPECT_EQ(window.options.quality, 3);
  // Holds here with a mode, a level and a vehicle all given.
  EXPECT_TRUE(window.options.PlaysARun());
  EXPECT_EQ(window.options.level, 2);
  EXPECT_TRUE(window.options.thumbnail);
  EXPECT_FALSE(ParseCommandLine({}).options.thumbnail);

  // Midnight UTC that day is 1798761600 in Unix seconds; ten hours add 36000.
  EXPECT_EQ(ParseCommandLine({"--now", "2027-01-01T10:00:00Z"}).options.now, 1798797600);

  ParseResult deploy = ParseCommandLine({"--deploy", "ads.json", "--scene", "AdsTest"});
  ASSERT_EQ(deploy.error, "");
  EXPECT_EQ(deploy.options.deployFile, "ads.json");
  EXPECT_EQ(deploy.options.scene, "AdsTest");
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
  // Several entries sit just outside a range or format: quality 0 and 4 are refused while 3 is
  // accepted above, "2s" has text after a valid number, and a time needs both its clock part and
  // the Z suffix. --screenshot is refused here because it comes without --frames.
  const std::vector<std::vector<std::string>> bad = {
      {"--fps"},
      {"--fps", "0"},
      {"--fps", "sixty"},
      {"--seconds", "-1"},
      {"--seconds", "nan"},
      {"--seconds", "2s"},
      {"--data-dir"},
      {"--data-dir", ""},
      {"--bogus"},
      {"--deploy"},
      {"--deploy", ""},
      {"--scene", ""},
      {"prefs"},
      {"prefs", "load"},
      {"prefs", "dump", "--fps", "3"},
      {"--quality", "4"},
      {"--quality", "0"},
      {"--mode", "one"},
      {"--screenshot", "a.png"},
      {"--frames", "0"},
      {"--bench-frames", "x"},
      {"--input"},
      {"--now", "2027-01-01"},
      {"--now", "2027-01-01T10:00:00+02:00"},
      {"--now"},
  };
  for (const auto& args : bad) {
    // Joins the arguments so that a failure names the entry that got through.
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_NE(ParseCommandLine(args).error, "") << joined;
  }
}

}  // namespace

namespace {

// Combinations that cannot do what they ask are refused with a reason.
TEST(CommandLine, RefusesWhatARunCannotDoAndSaysWhy) {
  // A set of arguments and a piece of the message it must produce; the rest of the wording is free
  // to change.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // --headless appears both before and after --screenshot because the verdict must not depend on
  // flag order. The last entry needs its rate: 1e17 s at 1000 fps is 1e20 frames, beyond the
  // 1.8e19 or so that 64 bits can count, while at 60 fps it would be 6e18.
  const Case cases[] = {
      {{"--headless", "--frames", "3", "--screenshot", "a.png"}, "--screenshot needs a window"},
      {{"--screenshot", "a.png", "--frames", "3", "--headless"}, "--screenshot needs a window"},
      {{"--bench-frames", "100", "--headless"}, "--bench-frames needs a window"},
      {{"--seconds", "1e300"}, "more frames than the frame counter holds"},
      {{"--seconds", "1e17", "--fps", "1000"}, "at 1000 fps"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    const std::string error = ParseCommandLine(c.args).error;
    EXPECT_NE(error.find(c.says), std::string::npos) << joined << ": " << error;
  }
  // A long run the counter does hold is fine.
  EXPECT_EQ(ParseCommandLine({"--headless", "--seconds", "1e15"}).error, "");
}

}  // namespace
