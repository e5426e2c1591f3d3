/*
 * Checks that resources are read by name from inside the content root and nowhere else. Each test
 * gets a fresh folder tree with the root pointed at it, and a refused read carries an error saying
 * why.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/Resources.h"

namespace fs = std::filesystem;
namespace Resources = platform::Resources;

namespace {

// A throwaway content folder with one file inside and one secret beside it.
struct ContentFolder : ::testing::Test {
  fs::path base;
  fs::path previousRoot;

  void SetUp() override {
    // mkdtemp writes the real name over the X characters, so this must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/velmora-resources-XXXXXX";
    base = mkdtemp(pattern);
    fs::create_directories(base / "content" / "levels");
    std::ofstream(base / "content" / "levels" / "00.json") << "{\"level\":0}";
    std::ofstream(base / "secret.txt") << "do not read";
    // The link's name looks harmless; only following it shows that it leads out of content.
    fs::create_symlink(base / "secret.txt", base / "content" / "link.txt");
    // The root is shared by the whole process, so it is put back in TearDown for the tests that
    // follow.
    previousRoot = Resources::Root();
    Resources::SetRoot(base / "content");
  }
  void TearDown() override {
    Resources::SetRoot(previousRoot);
    fs::remove_all(base);
  }
};

TEST_F(ContentFolder, ReadsANamedFileInsideContent) {
  Resources::ReadResult r = Resources::ReadText("levels/00.json");
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(*r.text, "{\"level\":0}");
}

TEST_F(ContentFolder, RefusesNamesThatLeaveContentOrDoNotExist) {
  struct Case {
    std::string name;
    std::string errorMentions;
  };
  const Case cases[] = {
      {"../secret.txt", "'..'"},
      {"levels/../../secret.txt", "'..'"},
      {(base / "secret.txt").string(), "absolute"},
      {"link.txt", "outside"},
      {"levels/99.json", "not found"},
      {"", "empty"},
      {"levels", "not found"},  // a folder is not a resource
  };
  for (const Case& c : cases) {
    Resources::ReadResult r = Resources::ReadText(c.name);
    EXPECT_FALSE(r) << c.name;
    EXPECT_NE(r.error.find(c.errorMentions), std::string::npos) << c.name << ": " << r.error;
  }
}

}  // namespace
