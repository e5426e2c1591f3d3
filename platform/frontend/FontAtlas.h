#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// The folder the UI fonts are read from: $VELMORA_FONT_DIR if set, else
// Debian's DejaVu folder (fonts-dejavu-core).
std::filesystem::path FontDirectory();

// DejaVu Sans and DejaVu Sans Bold rasterised once as signed distance fields
// into one single-channel atlas, so every size and the dark outline come from
// the same glyphs. Covers ASCII, Latin-1 and Latin Extended-A (every language
// the game ships) and a few symbols (arrows, ellipsis, check mark, star).
class FontAtlas {
 public:
  struct Glyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas, 0..1, y down
    glm::vec2 offset{0.0f};  // from the pen on the baseline to the quad's top-left, bake px, y down
    glm::vec2 size{0.0f};    // bake px
    float advance = 0.0f;    // bake px
  };
  struct Face {
    std::unordered_map<uint32_t, Glyph> glyphs;
    float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // bake px; descent is negative
  };

  static constexpr float kBakeEm = 48.0f;                     // em size glyphs are rasterised at, px
  static constexpr int kPadding = 6;                          // distance-field reach outside a glyph, px
  static constexpr float kDistanceScale = 128.0f / kPadding;  // field units per px

  // Reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `folder`.
  bool Load(const std::filesystem::path& folder, std::string& error);
  // The same atlas, taken from `cacheFile` when that holds a bake of these
  // very font files with these settings; otherwise baked and kept there for
  // the next start (a cache that cannot be written is only logged).
  bool LoadCached(const std::filesystem::path& folder, const std::filesystem::path& cacheFile,
                  std::string& error);

  const Face& FaceOf(bool bold) const { return bold ? bold_ : regular_; }
  // The glyph for a code point, or the face's '?' when it has none.
  const Glyph& Find(bool bold, uint32_t codepoint) const;
  bool Has(bool bold, uint32_t codepoint) const { return FaceOf(bold).glyphs.count(codepoint) > 0; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Once a texture holds them, the pixels are not needed here: the glyphs'
  // places and sizes are all that text layout reads.
  void DropPixels() { std::vector<uint8_t>().swap(pixels_); }

 private:
  // The font files' bytes, regular then bold; false with `error` said.
  static bool ReadFonts(const std::filesystem::path& folder, std::vector<uint8_t> (&fonts)[2],
                        std::string& error);
  bool Bake(const std::vector<uint8_t> (&fonts)[2], const std::filesystem::path& folder, std::string& error);
  bool BakeFace(const std::vector<uint8_t>& fontData, const std::filesystem::path& file, Face& face,
                std::string& error);
  // What a cached bake must match: the font bytes and every bake setting.
  static uint64_t CacheKey(const std::vector<uint8_t> (&fonts)[2]);
  bool ReadCache(const std::filesystem::path& file, uint64_t key);  // FontAtlasCache.cpp
  bool WriteCache(const std::filesystem::path& file, uint64_t key, std::string& error) const;

  Face regular_, bold_;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
};

// One glyph of laid-out text: a quad relative to the text box's centre, in
// screen pixels with y up.
struct PlacedGlyph {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

// Centres UTF-8 text in a box of `box` pixels at `pixelsPerEm`: breaks lines
// at spaces to fit the width, honours '\n', and shrinks the whole text (down
// to 30 %) when it still does not fit. Returns the scale used (screen
// pixels per bake pixel).
float LayOutText(const FontAtlas& atlas, std::string_view text, float pixelsPerEm, bool bold, glm::vec2 box,
                 std::vector<PlacedGlyph>& out);

}  // namespace platform
