#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/TextureGenerator.h"
#include "platform/frontend/TextureUpload.h"

namespace {

using platform::GeneratedTexture;

GeneratedTexture Image(int width, int height, std::vector<uint8_t> rgba) {
  GeneratedTexture image;
  image.width = width;
  image.height = height;
  image.rgba = std::move(rgba);
  image.tileMetres = 2.0f;
  return image;
}

// Each level halves both sides down to one texel, a texel the rounded mean of
// the four above it, channel by channel; a side of one stays one.
TEST(MipChain, HalvesDownToOneTexelAveragingEachTwoByTwo) {
  // 4x2: two 2x2 blocks, then one texel for the whole.
  const GeneratedTexture image =
      Image(4, 2, {0,   0,   0,   255, 255, 255, 255, 255, 10, 20, 30, 40, 10, 20, 30, 40,  //
                   255, 255, 255, 255, 0,   0,   0,   255, 10, 20, 30, 40, 11, 21, 31, 41});
  const std::vector<GeneratedTexture> chain = platform::MipChainBelow(image);
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].width, 2);
  EXPECT_EQ(chain[0].height, 1);
  EXPECT_EQ(chain[0].rgba, (std::vector<uint8_t>{128, 128, 128, 255, 10, 20, 30, 40}))
      << "510/4 rounds to 128; 41.25 to 40 and 40.25 to 40";
  EXPECT_EQ(chain[1].width, 1);
  EXPECT_EQ(chain[1].height, 1);
  EXPECT_EQ(chain[1].rgba, (std::vector<uint8_t>{69, 74, 79, 148})) << "the odd side repeats its texel";
  EXPECT_FLOAT_EQ(chain[1].tileMetres, 2.0f);

  // A generated surface: every level down to 1x1, each a quarter of the one above.
  GeneratedTexture asphalt;
  ASSERT_TRUE(platform::GenerateTexture("asphalt", asphalt));
  const std::vector<GeneratedTexture> levels = platform::MipChainBelow(asphalt);
  ASSERT_FALSE(levels.empty());
  int side = asphalt.width;
  for (const GeneratedTexture& level : levels) {
    side /= 2;
    EXPECT_EQ(level.width, side);
    EXPECT_EQ(level.rgba.size(), static_cast<size_t>(side) * side * 4);
  }
  EXPECT_EQ(side, 1);
  EXPECT_TRUE(platform::MipChainBelow(GeneratedTexture{}).empty());
}

// Textures made ahead on their own thread are the ones the generator makes
// there and then, handed out once; names it does not know are left out.
TEST(PreparedTextures, AreTheGeneratorsOwnPixelsHandedOutOnce) {
  platform::PrepareGeneratedTextures({"grass", "brick", "plaid", "grass"});
  for (const char* name : {"grass", "brick"}) {
    SCOPED_TRACE(name);
    GeneratedTexture prepared, again;
    ASSERT_TRUE(platform::GenerateTexture(name, prepared));
    ASSERT_TRUE(platform::GenerateTexture(name, again));  // made afresh this time
    EXPECT_EQ(prepared.rgba, again.rgba);
    EXPECT_EQ(prepared.width, again.width);
    EXPECT_FLOAT_EQ(prepared.tileMetres, again.tileMetres);
  }
  GeneratedTexture unknown;
  EXPECT_FALSE(platform::GenerateTexture("plaid", unknown));

  // Dropped before anyone asked: made afresh, the same pixels.
  platform::PrepareGeneratedTextures({"water"});
  platform::DropPreparedTextures();
  GeneratedTexture fresh, again;
  ASSERT_TRUE(platform::GenerateTexture("water", fresh));
  ASSERT_TRUE(platform::GenerateTexture("water", again));
  EXPECT_EQ(fresh.rgba, again.rgba);
}

}  // namespace
