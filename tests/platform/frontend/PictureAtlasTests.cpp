/*
 * Exercises a texture atlas that places RGBA pictures in equal slots and answers lookups with the
 * uv rectangle each one occupies. Pixels given to Add wait in a queue that TakeUploads hands over
 * and empties, so a test has to keep the returned list if it wants to look at pixels later.
 * PixelAt joins the two halves by reading those uploads at the uv that Find reports. The test of
 * oversized files goes through Find alone, with the shared resource root pointed at a temporary
 * folder meanwhile.
 */
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/Log.h"
#include "platform/device/Resources.h"
#include "platform/frontend/PictureAtlas.h"

namespace {

using platform::PictureAtlas;

std::vector<uint8_t> Filled(int width, int height, uint8_t value) {
  // Alpha gets the same value as the colours. The cast comes first so that the whole product is
  // worked out in size_t, not int.
  return std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, value);
}

// The red channel at `uv` of the atlas, as the uploads since the last look
// would leave the texture (0 where none has reached).
uint8_t PixelAt(const std::vector<PictureAtlas::Upload>& uploads, glm::vec2 uv) {
  // Truncation picks the texel that contains the point. A uv of exactly 1 would land one past the
  // last column or row, so callers pass points inside a picture.
  const int x = static_cast<int>(uv.x * PictureAtlas::kWidth),
            y = static_cast<int>(uv.y * PictureAtlas::kHeight);
  // The first upload that covers the texel answers, which relies on the uploads in one list not
  // overlapping. Rows are packed without gaps, u.width pixels each.
  for (const PictureAtlas::Upload& u : uploads)
    if (x >= u.x && x < u.x + u.width && y >= u.y && y < u.y + u.height)
      return u.rgba[(static_cast<size_t>(y - u.y) * u.width + static_cast<size_t>(x - u.x)) * 4];
  return 0;
}

TEST(PictureAtlas, PacksEachPictureInASlotOfItsOwnAndSaysWhenItChanged) {
  PictureAtlas atlas;
  EXPECT_TRUE(atlas.TakeUploads().empty());
  const std::vector<uint8_t> dark = Filled(192, 120, 40), light = Filled(192, 120, 220);
  ASSERT_TRUE(atlas.Add("a.png", dark.data(), 192, 120));
  ASSERT_TRUE(atlas.Add("b.png", light.data(), 192, 120));
  const std::vector<PictureAtlas::Upload> uploads = atlas.TakeUploads();
  EXPECT_EQ(uploads.size(), 2u);
  EXPECT_TRUE(atlas.TakeUploads().empty()) << "told once";

  const PictureAtlas::Place* a = atlas.Find("a.png");
  const PictureAtlas::Place* b = atlas.Find("b.png");
  ASSERT_TRUE(a && b);
  // 192 / 120 = 1.6. The picture is smaller than a slot and is not enlarged: its uv span times the
  // atlas size gives back 192 and 120 texels.
  EXPECT_FLOAT_EQ(a->aspect, 1.6f);
  EXPECT_FLOAT_EQ((a->uvMax.x - a->uvMin.x) * PictureAtlas::kWidth, 192.0f);
  EXPECT_FLOAT_EQ((a->uvMax.y - a->uvMin.y) * PictureAtlas::kHeight, 120.0f);
  EXPECT_GE(b->uvMin.x, a->uvMax.x) << "side by side, not on top of each other";
  // The middle of each rectangle is far from its edges, so a neighbour's pixels cannot be what is
  // read.
  EXPECT_EQ(PixelAt(uploads, (a->uvMin + a->uvMax) * 0.5f), 40);
  EXPECT_EQ(PixelAt(uploads, (b->uvMin + b->uvMax) * 0.5f), 220);
}

TEST(PictureAtlas, ShrinksALargePictureToItsSlotKeepingItsShape) {
  PictureAtlas atlas;
  const std::vector<uint8_t> big = Filled(1280, 720, 128);
  ASSERT_TRUE(atlas.Add("shot.png", big.data(), 1280, 720));
  const PictureAtlas::Place& p = *atlas.Find("shot.png");
  const std::vector<PictureAtlas::Upload> uploads = atlas.TakeUploads();
  // The width is the tighter limit: 256 / 1280 = 0.2, and 720 * 0.2 = 144 stays under the slot's
  // 160. The tolerances leave room for rounding to whole texels.
  EXPECT_NEAR((p.uvMax.x - p.uvMin.x) * PictureAtlas::kWidth, PictureAtlas::kSlotWidth, 0.5f);
  EXPECT_NEAR((p.uvMax.y - p.uvMin.y) * PictureAtlas::kHeight, PictureAtlas::kSlotWidth * 720.0f / 1280.0f,
              1.0f);
  EXPECT_NEAR(PixelAt(uploads, (p.uvMin + p.uvMax) * 0.5f), 128, 1);
}

TEST(PictureAtlas, RefusesWhatItCannotHoldOrRead) {
  PictureAtlas atlas;
  const std::vector<uint8_t> tile = Filled(8, 8, 1);
  const int slots =
      (PictureAtlas::kWidth / PictureAtlas::kSlotWidth) * (PictureAtlas::kHeight / PictureAtlas::kSlotHeight);
  // Even an 8x8 tile uses up a whole slot, so the atlas fills by number of pictures and not by
  // area. The names differ so that each Add needs a new slot.
  for (int i = 0; i < slots; ++i) ASSERT_TRUE(atlas.Add("p" + std::to_string(i), tile.data(), 8, 8));
  EXPECT_FALSE(atlas.Add("one too many", tile.data(), 8, 8));
  EXPECT_FALSE(atlas.Add("empty", nullptr, 8, 8));
  EXPECT_EQ(atlas.Find("no/such/picture.png"), nullptr);
  EXPECT_EQ(atlas.Find("../outside.png"), nullptr) << "only content/ is read";
}

// The start of a PNG: its signature and a header claiming `width` x `height`
// (the pixels never come; the header is all a size check reads).
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  const auto be = [&png](uint32_t v) {
    // PNG integers go most significant byte first: 12000 is 0x2EE0 and is appended as 00 00 2E E0.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  // The length counts only the header's data, 4 + 4 + 5 = 13 bytes, without the type before it or
  // the check sum after it.
  be(13);
  png += "IHDR";
  be(width);
  be(height);
  // The explicit length is needed because the text holds zero bytes, where a plain C string would
  // end.
  png += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  be(0);                                          // the check sum, which no size check reads
  return png;
}

// A picture whose header claims more than its slot is refused before it is
// decoded (12000 x 12000 would cost 576 MB of pixels first), and said once.
TEST(PictureAtlas, APictureLargerThanItsSlotIsRefusedBeforeDecoding) {
  // mkdtemp writes the real name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/velmora-pictures-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  std::filesystem::create_directories(dir / "thumbnails");
  // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
  // is complete before Find looks for it.
  std::ofstream(dir / "thumbnails" / "huge.png", std::ios::binary) << PngHeader(12000, 12000);
  // Only the width is over, by one pixel, which shows that a single side too long is enough.
  std::ofstream(dir / "thumbnails" / "wide.png", std::ios::binary)
      << PngHeader(PictureAtlas::kSlotWidth + 1, PictureAtlas::kSlotHeight);
  const std::filesystem::path previousRoot = platform::Resources::Root();
  platform::Resources::SetRoot(dir);
  PictureAtlas atlas;
  platform::LogCapture log;
  // Looking repeatedly would give six log lines instead of two if a refusal were not remembered.
  for (int look = 0; look < 3; ++look) {
    EXPECT_EQ(atlas.Find("thumbnails/huge.png"), nullptr);
    EXPECT_EQ(atlas.Find("thumbnails/wide.png"), nullptr);
  }
  // Restored before the ASSERT below, which leaves the test when it fails and would skip the
  // clean-up.
  platform::Resources::SetRoot(previousRoot);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Contains("thumbnails/huge.png: 12000x12000 is larger than its 256x160 slot"));
  EXPECT_TRUE(log.Contains("thumbnails/wide.png: 257x160 is larger than its 256x160 slot"));
  EXPECT_TRUE(atlas.TakeUploads().empty());
}

TEST(PictureAtlas, CoverCropCutsThePictureToTheBoxWithoutStretching) {
  const PictureAtlas::Place wide{{0.0f, 0.0f}, {0.16f, 0.1f}, 1.6f};
  struct Case {
    float box;
    glm::vec2 uvMin, uvMax;
  };
  // Box 0.8 is half the picture's 1.6, so half the width stays: 0.08, centred from 0.04 to 0.12.
  // Box 3.2 is twice as wide, so half the height stays: 0.05, centred from 0.025 to 0.075.
  const Case cases[] = {
      {1.6f, {0.0f, 0.0f}, {0.16f, 0.1f}},      // the same shape: all of it
      {0.8f, {0.04f, 0.0f}, {0.12f, 0.1f}},     // a taller box: the sides go
      {3.2f, {0.0f, 0.025f}, {0.16f, 0.075f}},  // a wider box: top and bottom go
  };
  for (const Case& c : cases) {
    const PictureAtlas::Place crop = CoverCrop(wide, c.box);
    EXPECT_NEAR(crop.uvMin.x, c.uvMin.x, 1e-6f) << c.box;
    EXPECT_NEAR(crop.uvMin.y, c.uvMin.y, 1e-6f) << c.box;
    EXPECT_NEAR(crop.uvMax.x, c.uvMax.x, 1e-6f) << c.box;
    EXPECT_NEAR(crop.uvMax.y, c.uvMax.y, 1e-6f) << c.box;
  }
}

}  // namespace
