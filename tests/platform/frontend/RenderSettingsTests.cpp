#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "platform/frontend/FrameTimes.h"
#include "platform/frontend/RenderQuality.h"
#include "platform/frontend/TextureGenerator.h"
#include "platform/render/GeneratedTextures.h"

namespace {

TEST(QualityPresets, EachStepUpCostsMoreAndLooksBetter) {
  const platform::RenderQuality low = platform::QualityPreset(1), medium = platform::QualityPreset(2),
                                high = platform::QualityPreset(3);
  EXPECT_FALSE(low.shadows);
  EXPECT_TRUE(medium.shadows && high.shadows);
  EXPECT_GT(high.shadowMapSize, medium.shadowMapSize);
  EXPECT_TRUE(high.softShadows);
  EXPECT_LT(low.resolutionScale, medium.resolutionScale);
  // High smooths its edges with a filter over the finished view; multisampling
  // cost more than twice as much on a software rasteriser.
  EXPECT_TRUE(high.edgeFilter);
  EXPECT_FALSE(medium.edgeFilter || low.edgeFilter);
  EXPECT_EQ(high.msaaSamples, 0);
  EXPECT_LT(low.drawDistance, medium.drawDistance);
  EXPECT_LT(medium.drawDistance, high.drawDistance);
  EXPECT_LT(medium.resolutionScale, high.resolutionScale);
  EXPECT_LT(low.fogStart, medium.fogStart) << "the haze closes in on the cheaper presets";
  EXPECT_LT(medium.fogStart, high.fogStart);
  EXPECT_FALSE(low.detailProps);
  EXPECT_TRUE(medium.detailProps && high.detailProps);
  // Out-of-range settings (an old or edited store) fall back to the nearest preset.
  EXPECT_EQ(platform::QualityPreset(0).shadows, low.shadows);
  EXPECT_EQ(platform::QualityPreset(9).edgeFilter, high.edgeFilter);
}

TEST(GeneratedTextures, EveryNameTheWorldUsesExistsAndIsStable) {
  // These two do not repeat over a surface, so their tileMetres must not be positive; every other
  // name needs a positive tile size.
  const std::set<std::string_view> decals = {"arrow_a", "arrow_b"};  // once over each face
  for (std::string_view name : platform::kGeneratedTextureNames) {
    SCOPED_TRACE(name);
    platform::GeneratedTexture a, b;
    ASSERT_TRUE(platform::GenerateTexture(name, a));
    ASSERT_TRUE(platform::GenerateTexture(name, b));
    EXPECT_EQ(a.rgba.size(), static_cast<size_t>(a.width) * a.height * 4);
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_EQ(a.tileMetres > 0.0f, !decals.count(name));
    // Not one flat colour: there is detail to see.
    const auto [lo, hi] = std::minmax_element(a.rgba.begin(), a.rgba.end());
    EXPECT_GT(*hi - *lo, 40);
  }
  // The two arrow textures are a pair that the game flips between: they must differ.
  platform::GeneratedTexture arrowA, arrowB;
  platform::GenerateTexture("arrow_a", arrowA);
  platform::GenerateTexture("arrow_b", arrowB);
  EXPECT_NE(arrowA.rgba, arrowB.rgba);
  platform::GeneratedTexture unknown;
  // An unknown name must be refused by the generator and by the name check alike.
  EXPECT_FALSE(platform::GenerateTexture("plaid", unknown));
  EXPECT_FALSE(platform::IsGeneratedTexture("plaid"));
}

TEST(FrameTimes, PercentilesAndRate) {
  platform::FrameTimes times;
  // With no frames recorded the answer is 0.
  EXPECT_EQ(times.Percentile(0.5), 0.0);
  for (int i = 1; i <= 100; ++i) times.Add(i / 1000.0);  // 1 ms .. 100 ms
  // Of 100 sorted times the 50th is the median, 50 ms, with no averaging between neighbours.
  EXPECT_DOUBLE_EQ(times.Percentile(0.5), 0.050);
  EXPECT_DOUBLE_EQ(times.Percentile(0.99), 0.099);
  EXPECT_DOUBLE_EQ(times.Percentile(1.0), 0.100);
  // The rate is frames over total time, not a mean of single rates: 1 to 100 ms add up to 5.05
  // seconds, so about 19.8 frames a second.
  EXPECT_NEAR(times.FramesPerSecond(), 100.0 / 5.05, 1e-9);
}

}  // namespace
