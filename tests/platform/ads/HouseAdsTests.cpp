// The house creatives are read like the other content files: a colour out of
// range is named and refused, and the rest of the file is kept.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/ads/HouseAds.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace {

namespace fs = std::filesystem;

TEST(HouseAds, AnAccentOutOfRangeIsRefusedAndTheCreativeKept) {
  // mkdtemp writes the directory's final name over the X characters, so this has to be a writable
  // array and not a pointer to a literal.
  char pattern[] = "/tmp/velmora-house-ads-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  fs::create_directories(dir / "ads");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is loaded. The accent 1e308 is a valid double but too large for a float.
  std::ofstream(dir / "ads" / "creatives.json") << R"({"creatives": [
      {"headline": "One", "body": "b", "callToAction": "Go", "accent": [0.2, 0.4, 0.6]},
      {"headline": "Two", "body": "b", "callToAction": "Go", "accent": [1e308, 0, 0]},
      {"headline": "Three", "body": "b", "callToAction": "Go", "accent": [0.5, -0.1, 0.5]},
      {"headline": "Four", "body": "b", "callToAction": "Go", "accent": ["red", 0, 0]},
      {"headline": 4, "body": "b", "callToAction": "Go"}]})";
  const fs::path previousRoot = platform::Resources::Root();
  platform::Resources::SetRoot(dir);
  platform::LogCapture log;
  const std::vector<platform::ads::Creative> creatives = platform::ads::LoadCreatives("ads/creatives.json");
  // The root is shared by the whole process. It is put back before the first assertion, because a
  // failing ASSERT leaves the test at once.
  platform::Resources::SetRoot(previousRoot);
  fs::remove_all(dir);

  ASSERT_EQ(creatives.size(), 4u) << "only the one without a headline text is left out";
  EXPECT_FLOAT_EQ(creatives[0].accent.b, 0.6f);
  const glm::vec4 standard = platform::ads::Creative{}.accent;
  // Entries 1 to 3 have the bad accents. The log counts by place in the file, so the entry left
  // out is creatives[4].
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(creatives[i].accent, standard) << creatives[i].headline << " keeps the default accent";
    EXPECT_TRUE(log.Contains("content/ads/creatives.json: creatives[" + std::to_string(i) +
                             "]: field 'accent': expected [r, g, b] with parts from 0 to 1"))
        << i;
  }
  EXPECT_TRUE(log.Contains("creatives[4] needs texts"));
}

}  // namespace
