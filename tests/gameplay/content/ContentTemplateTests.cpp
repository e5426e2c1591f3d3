/*
 * Covers the path from content files on disk to templates and then to built objects, chiefly when
 * files are missing, broken or changed. Each test writes files into a scratch content folder,
 * loads templates from it and usually instantiates them in a fresh engine. A level file is read
 * again at build time, so the moment of a write or a deletion relative to loading is part of what
 * is tested. Log captures are opened just before the step whose messages matter.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/LevelInfo.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "tests/gameplay/content/ContentTestSupport.h"

namespace {

// HURDLES is a marker and not JSON, so this text must go through LevelWithHurdles before it can be
// parsed.
constexpr const char* kLevel = R"({
  "levelType": "Parking", "levelTime": 60, "reward": 100,
  "startPos": {"position": [0, 0, 0]},
  "parkingPoint": {"position": [0, 0, 30]},
  "blocks": [{"kind": "ground", "position": [0, -1, 0], "size": [40, 1, 80]}],
  "hurdles": [HURDLES]
})";

// The 7 is the length of the marker. The search is case-sensitive, so it passes over the
// lower-case "hurdles" key, and an empty argument leaves an empty array.
std::string LevelWithHurdles(const std::string& hurdles) {
  std::string text = kLevel;
  text.replace(text.find("HURDLES"), 7, hurdles);
  return text;
}

// CompareTag yields a bool, which adds 0 or 1 to the count.
size_t CountTagged(const platform::Engine& engine, const std::string& tag) {
  size_t n = 0;
  for (const auto& o : engine.Objects()) n += o->CompareTag(tag);
  return n;
}

}  // namespace

// With 02 absent, the city list holds 00 and 01 and never reaches 03, hence a size of 2.
TEST_F(ScratchContent, LevelTemplatesAreNumberedFilesUpToTheFirstGap) {
  Write("levels/city/00.json", LevelWithHurdles(""));
  Write("levels/city/01.json", LevelWithHurdles(""));
  Write("levels/city/03.json", LevelWithHurdles(""));  // after a gap: not a level
  Write("levels/port/00.json", LevelWithHurdles(""));
  EXPECT_EQ(LoadLevelTemplates("city").size(), 2u);
  EXPECT_EQ(LoadLevelTemplates("port").size(), 1u);
  platform::LogCapture log;
  EXPECT_TRUE(LoadLevelTemplates("moon").empty());
  EXPECT_TRUE(log.Contains("levels/moon/"));
}

TEST_F(ScratchContent, ALevelFileIsReadWhenItsLevelIsBuilt) {
  Write("levels/city/00.json", LevelWithHurdles(""));
  const auto templates = LoadLevelTemplates("city");
  ASSERT_EQ(templates.size(), 1u);
  // Edited after start-up: the build sees the new file.
  Write("levels/city/00.json", LevelWithHurdles(R"({"kind": "cone", "position": [3, 0, 10]})"));
  platform::Engine engine;
  // The template was made from a file with no hurdles, so finding one cone shows that the text was
  // read here.
  templates[0].Instantiate(engine);
  EXPECT_EQ(CountTagged(engine, "Hurdle"), 1u);
}

// A file that cannot be read or parsed still gives a root object, but one without LevelInfo. A
// file with a single bad entry loses that entry and keeps the rest.
TEST_F(ScratchContent, BrokenLevelsStillBuildAndSayWhy) {
  const std::string good = LevelWithHurdles("");
  const std::string oneBadHurdle = LevelWithHurdles(
      R"({"kind": "cone", "position": [3, 0, 10]}, {"kind": "cone", "position": [3, 0]},
         {"kind": "block", "position": [-3, 0, 12]})");
  struct Case {
    const char* what;
    std::string atStartUp;             // the file when the templates are made
    std::optional<std::string> later;  // what it holds when the level is built
    bool deletedLater;
    bool hasLevelInfo;
    size_t hurdles;
    std::initializer_list<std::string_view> logged;
  };
  // In the second case hurdles[1] has two coordinates instead of three, so two of the three
  // hurdles are built and the log names index 1.
  const Case cases[] = {
      {"not JSON", good, "{ nope", false, false, 0, {"ERROR", "levels/city/00.json", "not valid JSON"}},
      {"one bad hurdle among good ones",
       oneBadHurdle,
       std::nullopt,
       false,
       true,
       2,
       {"ERROR", "levels/city/00.json", "hurdles[1]", "field 'position'"}},
      {"deleted after start-up",
       good,
       std::nullopt,
       true,
       false,
       0,
       {"ERROR", "levels/city/00.json", "not found"}},
  };
  for (const Case& c : cases) {
    // Writing the file afresh also brings it back after a case that deleted it.
    Write("levels/city/00.json", c.atStartUp);
    const auto templates = LoadLevelTemplates("city");
    ASSERT_EQ(templates.size(), 1u) << c.what;
    // The change must come after the templates are made, because these cases are about what a
    // build finds on disk.
    if (c.later) Write("levels/city/00.json", *c.later);
    if (c.deletedLater) std::filesystem::remove(dir / "levels/city/00.json");

    // Opened after loading, so the lines checked below come from the build alone.
    platform::LogCapture log;
    platform::Engine engine;
    platform::Object& root = templates[0].Instantiate(engine);
    EXPECT_EQ(root.GetComponent<LevelInfo>() != nullptr, c.hasLevelInfo) << c.what;
    EXPECT_EQ(CountTagged(engine, "Hurdle"), c.hurdles) << c.what;
    EXPECT_TRUE(AnyLineHasAll(log.lines, c.logged)) << c.what << ": logged\n" << Joined(log.lines);
    engine.RunFrame(1.0f / 60.0f);  // and the run goes on
  }
}

// Two failures are covered at once: vehicles.json is never written, and freemode.json is valid
// JSON of the wrong type. The results are an empty list, a spawn at the origin and a world with no
// children.
TEST_F(ScratchContent, UnreadableVehicleAndWorldFilesLeaveTheRunGoing) {
  Write("freemode.json", "[]");
  platform::LogCapture log;
  EXPECT_TRUE(LoadVehicleTemplates().empty());
  EXPECT_TRUE(log.Contains("vehicles.json"));

  const Pose spawn = LoadFreeModeSpawn();
  EXPECT_EQ(spawn.position, glm::vec3(0.0f));
  platform::Engine engine;
  platform::Object& world = LoadFreeModeTemplate().Instantiate(engine);
  EXPECT_EQ(world.GetTransform().ChildCount(), 0u);
  EXPECT_TRUE(AnyLineHasAll(log.lines, {"ERROR", "freemode.json", "world", "expected a JSON object"}))
      << Joined(log.lines);
}

// Dropping the faulty entry would move Third from index 2 to index 1. The test holds the list at
// three and checks that the faulty one still builds under its own name.
TEST_F(ScratchContent, AVehicleWithAMistakeKeepsItsShowroomPlace) {
  Write("vehicles.json", R"({"vehicles": [
    {"name": "First", "mass": 1000, "colliders": [{"kind": "box", "size": [2, 1, 4]}]},
    {"name": "Second", "mass": -3, "colliders": [{"kind": "box", "size": [2, 1, 4]}]},
    {"name": "Third", "mass": 900, "colliders": [{"kind": "box", "size": [2, 1, 4]}]}]})");
  platform::LogCapture log;
  const auto templates = LoadVehicleTemplates();
  ASSERT_EQ(templates.size(), 3u);
  EXPECT_EQ(templates[2].name, "Third");
  EXPECT_TRUE(AnyLineHasAll(log.lines, {"ERROR", "vehicles.json", "vehicles[1]", "field 'mass'"}))
      << Joined(log.lines);
  platform::Engine engine;
  EXPECT_EQ(templates[1].Instantiate(engine).Name(), "Second");
}

// Here the log must also state the consequence: the level is built without the faulty parts, or
// left empty when nothing can be parsed.
TEST_F(ScratchContent, AFileWithMistakesSaysWhatTheGameBuildsInstead) {
  struct Case {
    const char* what;
    std::string text;
    std::initializer_list<std::string_view> logged;
  };
  const Case cases[] = {
      {"one bad hurdle",
       LevelWithHurdles(R"({"kind": "cone", "position": [3, 0]})"),
       {"ERROR", "levels/city/00.json", "the level is built without what is wrong above"}},
      {"not JSON", "{ nope", {"ERROR", "levels/city/00.json", "cannot be read, so the level is left empty"}},
  };
  for (const Case& c : cases) {
    Write("levels/city/00.json", c.text);
    const auto templates = LoadLevelTemplates("city");
    ASSERT_EQ(templates.size(), 1u) << c.what;
    platform::LogCapture log;
    platform::Engine engine;
    templates[0].Instantiate(engine);
    EXPECT_TRUE(AnyLineHasAll(log.lines, c.logged)) << c.what << ": logged\n" << Joined(log.lines);
  }
}

// The numbering ends at a file that may not be read, and the error says which.
TEST_F(ScratchContent, ALevelFileLinkedFromOutsideContentIsNamed) {
  // mkdtemp writes the chosen name over the six X characters, so it needs a writable array and not
  // a string literal.
  char pattern[] = "/tmp/velmora-outside-XXXXXX";
  const std::filesystem::path outside = mkdtemp(pattern);
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // anything reads it.
  std::ofstream(outside / "level.json") << LevelWithHurdles("");
  for (const char* linked : {"levels/city/00.json", "levels/city/01.json"}) {
    // Clears the link left by the previous pass. Removing a directory tree deletes the link itself
    // and leaves its target alone.
    std::filesystem::remove_all(dir / "levels");
    Write("levels/city/00.json", LevelWithHurdles(""));
    // create_symlink fails if the name is taken, so 00.json has to go first. For 01.json there is
    // nothing to remove, which is not an error.
    std::filesystem::remove(dir / linked);
    std::filesystem::create_symlink(outside / "level.json", dir / linked);

    platform::LogCapture log;
    const auto templates = LoadLevelTemplates("city");
    // A link at 00 ends the list before it starts, giving 0 templates. A link at 01 leaves the
    // ordinary 00 file, giving 1.
    EXPECT_EQ(templates.size(), std::string(linked).ends_with("01.json") ? 1u : 0u) << linked;
    EXPECT_TRUE(
        AnyLineHasAll(log.lines, {"ERROR", linked, "outside content/", "the city levels end before it"}))
        << linked << ": logged\n"
        << Joined(log.lines);
  }
  std::filesystem::remove_all(outside);
}
