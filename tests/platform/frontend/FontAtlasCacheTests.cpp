#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/frontend/FontAtlas.h"
#include "support/RunProcess.h"

namespace {

using platform::FontAtlas;

void ExpectSameAtlas(const FontAtlas& a, const FontAtlas& b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  EXPECT_TRUE(a.Pixels() == b.Pixels());
  for (bool bold : {false, true}) {
    EXPECT_EQ(a.FaceOf(bold).glyphs.size(), b.FaceOf(bold).glyphs.size());
    EXPECT_FLOAT_EQ(a.FaceOf(bold).ascent, b.FaceOf(bold).ascent);
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{'?'}, 0xDFu, 0x2026u}) {
      const FontAtlas::Glyph &x = a.Find(bold, cp), &y = b.Find(bold, cp);
      EXPECT_EQ(x.uvMin, y.uvMin) << cp;
      EXPECT_EQ(x.uvMax, y.uvMax) << cp;
      EXPECT_EQ(x.offset, y.offset) << cp;
      EXPECT_FLOAT_EQ(x.advance, y.advance) << cp;
    }
  }
}

// The first start bakes and keeps the atlas; later starts read it back as it
// was; a file cut short or not the game's own is baked over.
TEST(FontAtlasCache, KeepsTheBakeAndReadsItBackAndBakesOverABrokenFile) {
  TempDir data;
  const std::filesystem::path cache = std::filesystem::path(data.path) / "font-atlas.cache";
  std::string error;
  FontAtlas baked;
  ASSERT_TRUE(baked.LoadCached(platform::FontDirectory(), cache, error)) << error;
  ASSERT_TRUE(std::filesystem::exists(cache));
  const auto wholeSize = std::filesystem::file_size(cache);
  FontAtlas plain;
  ASSERT_TRUE(plain.Load(platform::FontDirectory(), error)) << error;
  ExpectSameAtlas(baked, plain);

  // Read back, not baked again: a texel changed in the file shows.
  {
    std::fstream file(cache, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(-1, std::ios::end);
    file.put(static_cast<char>(baked.Pixels().back() ^ 0x5A));
  }
  FontAtlas read;
  ASSERT_TRUE(read.LoadCached(platform::FontDirectory(), cache, error)) << error;
  EXPECT_EQ(read.Pixels().back(), static_cast<uint8_t>(baked.Pixels().back() ^ 0x5A));

  for (const char* broken : {"cut short", "not ours"}) {
    SCOPED_TRACE(broken);
    if (std::string(broken) == "cut short")
      std::filesystem::resize_file(cache, wholeSize / 2);
    else
      std::ofstream(cache, std::ios::binary | std::ios::trunc) << "VFNTATL1 and then something else";
    FontAtlas again;
    ASSERT_TRUE(again.LoadCached(platform::FontDirectory(), cache, error)) << error;
    ExpectSameAtlas(again, plain);
    EXPECT_EQ(std::filesystem::file_size(cache), wholeSize) << "kept whole again";
  }

  // A folder that cannot hold it: the atlas still loads.
  FontAtlas unkept;
  EXPECT_TRUE(
      unkept.LoadCached(platform::FontDirectory(), cache.parent_path() / "missing" / "x.cache", error));
  EXPECT_EQ(unkept.Pixels().size(), plain.Pixels().size());
}

}  // namespace
