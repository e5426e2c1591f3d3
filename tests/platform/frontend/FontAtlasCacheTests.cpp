#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/Log.h"
#include "platform/frontend/FontAtlas.h"
#include "support/RunProcess.h"

namespace {

using platform::FontAtlas;

// Where the first glyph's numbers are in the file: after the magic, the key,
// the size and the first face's metrics and count.
constexpr size_t kFirstGlyph = 8 + 8 + 4 + 4 + 3 * 4 + 4;
constexpr size_t kFirstUv = kFirstGlyph + 4;
constexpr size_t kFirstAdvance = kFirstGlyph + 4 + 8 * 4;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the checksum a damaged payload would need to pass it.
void Reseal(std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 8; i + 8 < bytes.size(); ++i) h = (h ^ static_cast<uint8_t>(bytes[i])) * 1099511628211ull;
  std::memcpy(&bytes[bytes.size() - 8], &h, sizeof h);
}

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
// was; a file that is damaged in any way (cut short, a bit flipped, numbers
// no bake makes, not a file) is said once in the log and baked over.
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

  // Read back, not baked again: the file is the one written first.
  const auto inode = [&] {
    struct stat info {};
    return stat(cache.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  const ino_t first = inode();
  FontAtlas read;
  ASSERT_TRUE(read.LoadCached(platform::FontDirectory(), cache, error)) << error;
  ExpectSameAtlas(read, plain);
  EXPECT_EQ(inode(), first) << "not written again";

  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
    const char* logged;  // nullptr: another build's file, baked over without a word
  };
  const std::vector<Damage> damages = {
      {"a texel flipped", [](std::string& b) { b[b.size() - 9] ^= 0x5A; }, "checksum mismatch"},
      {"a glyph's advance NaN, the checksum made to match",
       [](std::string& b) {
         const float nan = std::nanf("");
         std::memcpy(&b[kFirstAdvance], &nan, sizeof nan);
         Reseal(b);
       },
       "is damaged (glyph"},
      {"a glyph's corner outside the atlas, resealed",
       [](std::string& b) {
         const float far = 7.5f;
         std::memcpy(&b[kFirstUv], &far, sizeof far);
         Reseal(b);
       },
       "is damaged (glyph"},
      {"cut short", [&](std::string& b) { b.resize(b.size() / 2); }, "checksum mismatch"},
      {"another build's", [](std::string& b) { b = "VFNTATL1 and then something else"; }, nullptr},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::string bytes = ReadAll(cache);
    d.apply(bytes);
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << bytes;
    platform::LogCapture log;
    FontAtlas again;
    ASSERT_TRUE(again.LoadCached(platform::FontDirectory(), cache, error)) << error;
    ExpectSameAtlas(again, plain);
    EXPECT_EQ(std::filesystem::file_size(cache), wholeSize) << "kept whole again";
    int lines = 0;
    for (const std::string& line : log.lines) lines += line.find("font atlas cache") != std::string::npos;
    EXPECT_EQ(lines, d.logged ? 1 : 0);
    if (d.logged) {
      EXPECT_TRUE(log.Contains(d.logged));
    }
  }

  // Not a file at all, or far larger than any bake: logged, baked, and the
  // start goes on (a FIFO would otherwise hang it).
  std::filesystem::remove(cache);
  ASSERT_EQ(mkfifo(cache.c_str(), 0600), 0);
  {
    platform::LogCapture log;
    FontAtlas fifo;
    ASSERT_TRUE(fifo.LoadCached(platform::FontDirectory(), cache, error)) << error;
    EXPECT_TRUE(log.Contains("not a regular file"));
  }

  // A folder that cannot hold it: the atlas still loads.
  FontAtlas unkept;
  EXPECT_TRUE(
      unkept.LoadCached(platform::FontDirectory(), cache.parent_path() / "missing" / "x.cache", error));
  EXPECT_EQ(unkept.Pixels().size(), plain.Pixels().size());
}

}  // namespace
