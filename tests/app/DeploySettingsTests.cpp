// Deployment settings are read through the same content reader as every
// other file: a mistake names the file and the field, and that setting keeps
// its default while the rest are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "scenes/DeploySettings.h"

namespace {

// One faulty settings text and the pieces its log message must contain.
struct DeployCase {
  const char* what;
  const char* text;
  std::vector<std::string> mentions;  // all in one log line
};

// Demands all the pieces in a single line, so that a file name from one message and a field name
// from another cannot add up to a match.
bool OneLineHasAll(const platform::LogCapture& log, const std::vector<std::string>& pieces) {
  for (const std::string& line : log.lines) {
    bool all = true;
    for (const std::string& p : pieces) all = all && line.find(p) != std::string::npos;
    if (all) return true;
  }
  return false;
}

TEST(DeploySettings, AMistakeNamesTheFieldAndKeepsItsDefault) {
  const DeploySettings defaults;
  // Each text pairs one mistake with a valid moreGamesURL, which shows that reading continues past
  // the fault. 1e999 is correct JSON syntax but too large for a double, so it tests the range and
  // not the parser.
  const std::vector<DeployCase> cases = {
      {"a number beyond every range",
       R"({"moreGamesURL": "https://a.example", "splashSeconds": 1e999})",
       {"deploy.json", "deployment settings", "field 'splashSeconds'", "number out of range"}},
      {"a negative splash",
       R"({"moreGamesURL": "https://a.example", "splashSeconds": -3})",
       {"deploy.json", "field 'splashSeconds'", "at least 0"}},
      {"a number for a text",
       R"({"moreGamesURL": "https://a.example", "appIdentifier": 12})",
       {"deploy.json", "field 'appIdentifier'", "expected a string"}},
      {"a misspelt setting",
       R"({"moreGamesURL": "https://a.example", "splashSecs": 3})",
       {"deploy.json", "field 'splashSecs'", "unknown field"}},
  };
  for (const DeployCase& c : cases) {
    // A new capture for each case keeps an earlier case's lines from satisfying this one.
    platform::LogCapture log;
    const DeploySettings s = DeploySettings::FromText(c.text, "deploy.json");
    EXPECT_TRUE(OneLineHasAll(log, c.mentions)) << c.what << ": " << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(log.Contains("default deployment settings stand in"))
        << c.what << ": what the game does instead";
    EXPECT_EQ(s.moreGamesURL, "https://a.example") << c.what << ": the rest is read";
    // Both fields are compared in all the cases: the one with the mistake must keep its default,
    // and the other was never given.
    EXPECT_EQ(s.splashSeconds, defaults.splashSeconds) << c.what;
    EXPECT_EQ(s.appIdentifier, defaults.appIdentifier) << c.what;
  }
}

TEST(DeploySettings, AFileThatIsNotJsonKeepsEveryDefault) {
  platform::LogCapture log;
  // The text breaks off before the value, so nothing in it can be used and the error concerns the
  // file, not a field.
  const DeploySettings s = DeploySettings::FromText("{\"splashSeconds\": ", "deploy.json");
  EXPECT_TRUE(log.Contains("deploy.json: not valid JSON"));
  EXPECT_EQ(s.splashSeconds, DeploySettings{}.splashSeconds);
}

TEST(DeploySettings, AGoodFileIsReadWithoutAWord) {
  platform::LogCapture log;
  const DeploySettings s = DeploySettings::FromText(
      R"({"appIdentifier": "x.y", "moreGamesURL": "m", "privacyPolicyURL": "p", "splashSeconds": 0.5})",
      "deploy.json");
  // The streamed message is evaluated only when the check fails, and then the log has a first
  // line, so front() is never called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  EXPECT_EQ(s.appIdentifier, "x.y");
  EXPECT_EQ(s.privacyPolicyURL, "p");
  EXPECT_FLOAT_EQ(s.splashSeconds, 0.5f);
}

}  // namespace
