#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, UnderstandsTheDocumentedFlags) {
  ParseResult r = ParseCommandLine(
      {"--headless", "--data-dir", "/tmp/d", "--fps", "30", "--seconds", "2.5"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.command, AppOptions::Command::Play);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.fps, 30);
  EXPECT_DOUBLE_EQ(r.options.seconds.value_or(-1), 2.5);

  ParseResult dump = ParseCommandLine({"prefs", "dump", "--data-dir", "D"});
  ASSERT_EQ(dump.error, "");
  EXPECT_EQ(dump.options.command, AppOptions::Command::PrefsDump);
  EXPECT_EQ(dump.options.dataDir, "D");

  EXPECT_EQ(ParseCommandLine({"--help"}).options.command, AppOptions::Command::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}).options.command, AppOptions::Command::Version);
  EXPECT_EQ(ParseCommandLine({}).options.fps, 60);
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
  const std::vector<std::vector<std::string>> bad = {
      {"--fps"},           {"--fps", "0"},         {"--fps", "sixty"}, {"--seconds", "-1"},
      {"--seconds", "nan"}, {"--seconds", "2s"},   {"--data-dir"},     {"--data-dir", ""},
      {"--bogus"},         {"prefs"},              {"prefs", "load"},  {"prefs", "dump", "--fps", "3"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_NE(ParseCommandLine(args).error, "") << joined;
  }
}

}  // namespace
