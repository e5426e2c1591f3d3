#include "platform/frontend/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <stb/stb_truetype.h>

#include "platform/device/Log.h"
#include "platform/frontend/Utf8.h"

namespace platform {

namespace {

constexpr int kAtlasWidth = 2048;

// In a browser every thread is a worker from a pool made as the page loads:
// one asked for while the page's main thread waits (as it does for this bake)
// never starts unless a pooled one is free, and the workers of the threads
// that end meanwhile come back only once it stops waiting. Each face's
// bakers take fresh ones, so fewer of them keep the pool (and the page's
// start) small; phones' fast cores are four at most anyway.
#ifdef __EMSCRIPTEN__
constexpr unsigned kMostBakeThreads = 4;
#else
constexpr unsigned kMostBakeThreads = 8;
#endif

// The order here is the packing order and the list is hashed into the cache key, so adding,
// removing or moving a code point forces a new bake. One listed twice would be rasterised and
// packed twice, with only the later place kept.
std::vector<uint32_t> WantedCodepoints() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
  for (uint32_t c = 0xA0; c <= 0x17F; ++c) cps.push_back(c);  // Latin-1 and Latin Extended-A
  for (uint32_t c :
       {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u, 0x2191u,
        0x2192u, 0x2193u, 0x25B2u, 0x25B6u, 0x25BCu, 0x2713u, 0x2715u, 0x2605u, 0x2764u, 0xFFFDu})
    cps.push_back(c);
  return cps;
}

}  // namespace

std::filesystem::path FontDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* dir = std::getenv("VELMORA_FONT_DIR"); dir && *dir) return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

bool FontAtlas::ReadFonts(const std::filesystem::path& folder, std::vector<uint8_t> (&fonts)[2],
                          std::string& error) {
  const char* names[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  for (int i = 0; i < 2; ++i) {
    const std::filesystem::path file = folder / names[i];
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error =
          "cannot read the font " + file.string() + " (install fonts-dejavu-core or set VELMORA_FONT_DIR)";
      return false;
    }
    fonts[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return true;
}

bool FontAtlas::Load(const std::filesystem::path& folder, std::string& error) {
  std::vector<uint8_t> fonts[2];
  return ReadFonts(folder, fonts, error) && Bake(fonts, folder, error);
}

bool FontAtlas::LoadCached(const std::filesystem::path& folder, const std::filesystem::path& cacheFile,
                           std::string& error) {
  std::vector<uint8_t> fonts[2];
  if (!ReadFonts(folder, fonts, error)) return false;
  // The fonts are read even when the cache is good, because the key is made from their bytes.
  const uint64_t key = CacheKey(fonts);
  // A cache that is refused leaves the members as they were, so falling through to a bake is
  // enough.
  if (ReadCache(cacheFile, key)) return true;
  if (!Bake(fonts, folder, error)) return false;
  std::string why;
  if (!WriteCache(cacheFile, key, why)) Log::Info("the font atlas is not kept for the next start: " + why);
  return true;
}

uint64_t FontAtlas::CacheKey(const std::vector<uint8_t> (&fonts)[2]) {
  // FNV-1a over the fonts and the settings a bake depends on.
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const void* data, size_t size) {
    for (const uint8_t* p = static_cast<const uint8_t*>(data); size--; ++p) h = (h ^ *p) * 1099511628211ull;
  };
  for (const std::vector<uint8_t>& font : fonts) {
    // The length goes in before the bytes, so moving bytes from the end of one font to the start
    // of the other changes what is hashed.
    const uint64_t size = font.size();
    mix(&size, sizeof size);
    mix(font.data(), font.size());
  }
  const float settings[] = {kBakeEm, static_cast<float>(kPadding), kDistanceScale,
                            static_cast<float>(kAtlasWidth)};
  mix(settings, sizeof settings);
  const std::vector<uint32_t> wanted = WantedCodepoints();
  mix(wanted.data(), wanted.size() * sizeof wanted[0]);
  return h;
}

bool FontAtlas::Bake(const std::vector<uint8_t> (&fonts)[2], const std::filesystem::path& folder,
                     std::string& error) {
  width_ = kAtlasWidth;
  height_ = 0;
  pixels_.clear();
  // Both faces share this pen, so it is reset once here and not in BakeFace.
  penX_ = penY_ = shelfHeight_ = 0;
  if (!BakeFace(fonts[0], folder / "DejaVuSans.ttf", regular_, error)) return false;
  if (!BakeFace(fonts[1], folder / "DejaVuSans-Bold.ttf", bold_, error)) return false;
  // Texture heights stay a power of two for older GL ES drivers.
  int height = 64;
  while (height < penY_ + shelfHeight_) height *= 2;
  // The width is fixed, so growing the buffer only adds zero rows below and moves no glyph. With
  // 700 rows used the height goes 64, 128, 256, 512, 1024.
  pixels_.resize(static_cast<size_t>(width_) * height, 0);
  height_ = height;
  for (Face* face : {&regular_, &bold_})
    for (auto& [cp, glyph] : face->glyphs) {
      // BakeFace leaves v in texel rows because the height was not known yet; row 512 of 1024
      // becomes 0.5 here. The u values are already final.
      glyph.uvMin.y /= static_cast<float>(height_);
      glyph.uvMax.y /= static_cast<float>(height_);
    }
  return true;
}

bool FontAtlas::BakeFace(const std::vector<uint8_t>& fontData, const std::filesystem::path& file, Face& face,
                         std::string& error) {
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0))) {
    error = "the font " + file.string() + " is not a TrueType font";
    return false;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeEm);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  face.ascent = static_cast<float>(ascent) * scale;
  face.descent = static_cast<float>(descent) * scale;
  face.lineGap = static_cast<float>(lineGap) * scale;
  face.glyphs.clear();

  // The distance fields are the slow part of start-up (a brute-force search
  // per pixel), so they are made on several threads; packing stays in order.
  struct Baked {
    uint32_t cp = 0;
    int index = 0;
    unsigned char* sdf = nullptr;
    int w = 0, h = 0, xoff = 0, yoff = 0;
  };
  std::vector<Baked> baked;
  for (uint32_t cp : WantedCodepoints()) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (index == 0 && cp != ' ') continue;
    baked.push_back({cp, index});
  }
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostBakeThreads);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < workers; ++t)
    threads.emplace_back([&, t] {
      for (size_t i = t; i < baked.size(); i += workers) {
        Baked& b = baked[i];
        b.sdf = stbtt_GetGlyphSDF(&info, scale, b.index, kPadding, 128, kDistanceScale, &b.w, &b.h, &b.xoff,
                                  &b.yoff);
      }
    });
  for (std::thread& thread : threads) thread.join();

  for (Baked& b : baked) {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, b.index, &advance, &bearing);
    Glyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    const int w = b.w, h = b.h;
    if (unsigned char* sdf = b.sdf) {
      if (penX_ + w + 1 > width_) {
        penX_ = 0;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
      }
      // Rows are copied once the atlas height is known; keep them in a growing buffer.
      const size_t needed = static_cast<size_t>(width_) * static_cast<size_t>(penY_ + h);
      if (pixels_.size() < needed) pixels_.resize(needed, 0);
      for (int row = 0; row < h; ++row)
        std::copy_n(sdf + row * w, w, &pixels_[static_cast<size_t>(penY_ + row) * width_ + penX_]);
      glyph.uvMin = {static_cast<float>(penX_) / static_cast<float>(width_), static_cast<float>(penY_)};
      glyph.uvMax = {static_cast<float>(penX_ + w) / static_cast<float>(width_),
                     static_cast<float>(penY_ + h)};
      glyph.offset = {static_cast<float>(b.xoff), static_cast<float>(b.yoff)};
      glyph.size = {static_cast<float>(w), static_cast<float>(h)};
      penX_ += w + 1;
      shelfHeight_ = std::max(shelfHeight_, h);
      stbtt_FreeSDF(sdf, nullptr);
    }
    face.glyphs[b.cp] = glyph;
  }
  if (!face.glyphs.count('?')) {
    error = "the font " + file.string() + " has no '?' glyph";
    return false;
  }
  return true;
}

// The reference points into the face's map and holds only until the atlas is loaded again.
const FontAtlas::Glyph& FontAtlas::Find(bool bold, uint32_t codepoint) const {
  const Face& face = FaceOf(bold);
  auto it = face.glyphs.find(codepoint);
  if (it != face.glyphs.end()) return it->second;
  // Typographic quotes and dashes beyond the atlas fall back to plain ones before '?'.
  return face.glyphs.at('?');
}

// ============================================================================
// Layout
// ============================================================================

namespace {

constexpr float kSmallestShrink = 0.3f;  // of the size asked for

// A line is a run of `codepoints` in the layout's scratch buffer.
struct Line {
  size_t begin = 0, end = 0;
  float width = 0.0f;  // bake px
};

// Kept between layouts, so that a label whose text changes every frame (a
// timer, a speed) is laid out without allocating once these have grown.
struct LayoutScratch {
  std::vector<uint32_t> text;        // the text decoded
  std::vector<uint32_t> codepoints;  // the lines' code points, words joined by one space
  std::vector<Line> lines;
};
LayoutScratch& Scratch() {
  // One buffer set per thread; the next layout on the same thread overwrites it.
  thread_local LayoutScratch scratch;
  return scratch;
}

// Greedy word wrap at spaces to `maxWidth` bake px; a single long word stays
// whole. Widths are summed left to right along each line.
void BreakLines(const FontAtlas& atlas, bool bold, const std::vector<uint32_t>& text, float maxWidth,
                LayoutScratch& out) {
  // LayOutText passes out.text as `text`, so this function must leave that member alone.
  out.codepoints.clear();
  // There is always at least one line, so back() is valid and empty text still has a height.
  out.lines.assign(1, Line{});
  const float space = atlas.Find(bold, ' ').advance;
  auto flushWord = [&](size_t begin, size_t end) {
    // Runs of spaces give empty words, which are dropped here; that joins words by a single space.
    if (begin == end) return;
    Line& line = out.lines.back();
    const bool first = line.begin == line.end;
    float w = first ? 0.0f : line.width + space;
    for (size_t i = begin; i < end; ++i) w += atlas.Find(bold, text[i]).advance;
    // With 100 to fill, a line of 60, a space of 15 and a word of 30 make 105, so the word starts
    // a new line of width 30. The first word of a line skips this test.
    if (!first && w > maxWidth) {
      float alone = 0.0f;
      for (size_t i = begin; i < end; ++i) alone += atlas.Find(bold, text[i]).advance;
      // This may reallocate the lines and leave `line` dangling, so the code below goes through
      // back() again.
      out.lines.push_back({out.codepoints.size(), out.codepoints.size(), alone});
    } else {
      if (!first) out.codepoints.push_back(' ');
      line.width = w;
    }
    out.codepoints.insert(out.codepoints.end(), text.begin() + static_cast<std::ptrdiff_t>(begin),
                          text.begin() + static_cast<std::ptrdiff_t>(end));
    out.lines.back().end = out.codepoints.size();
  };
  size_t word = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t cp = text[i];
    if (cp == '\n') {
      flushWord(word, i);
      // Every newline opens a line, even an empty one: "a\n\nb" makes three.
      out.lines.push_back({out.codepoints.size(), out.codepoints.size(), 0.0f});
      word = i + 1;
    } else if (cp == ' ') {
      flushWord(word, i);
      word = i + 1;
    }
  }
  flushWord(word, text.size());
}

}  // namespace

float LayOutText(const FontAtlas& atlas, std::string_view text, float pixelsPerEm, bool bold, glm::vec2 box,
                 std::vector<PlacedGlyph>& out) {
  out.clear();
  const FontAtlas::Face& face = atlas.FaceOf(bold);
  float scale = pixelsPerEm / FontAtlas::kBakeEm;
  const float lineHeight = face.ascent - face.descent + face.lineGap;
  LayoutScratch& scratch = Scratch();
  scratch.text.clear();
  for (size_t i = 0; i < text.size();) scratch.text.push_back(NextCodepoint(text, i));
  const std::vector<Line>& lines = scratch.lines;
  // Shrink until it fits: a long translation must not spill out of its button.
  // Wrapping changes with the size, so the size is searched for: the largest
  // at which the wrapped text fits, not the first one a wrap into too many
  // lines suggests (a title one line tall would drop to half its size where
  // shrinking a little keeps it on its line).
  const float smallest = kSmallestShrink * pixelsPerEm / FontAtlas::kBakeEm;
  const auto fits = [&](float at) {
    BreakLines(atlas, bold, scratch.text, box.x / at, scratch);
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float height = lineHeight * static_cast<float>(lines.size()) - face.lineGap;
    return widest * at <= box.x && height * at <= box.y;
  };
  if (!fits(scale)) {
    float lo = smallest, hi = scale;
    for (int step = 0; step < 12; ++step) {
      const float mid = 0.5f * (lo + hi);
      (fits(mid) ? lo : hi) = mid;
    }
    scale = lo;
    fits(scale);  // the lines as laid out at the size chosen
  }
  const float blockHeight = (lineHeight * static_cast<float>(lines.size()) - face.lineGap) * scale;
  // Baseline of the first line, from the box centre (y up).
  float baseline = blockHeight * 0.5f - face.ascent * scale;
  for (const Line& line : lines) {
    float pen = -line.width * scale * 0.5f;
    for (size_t i = line.begin; i < line.end; ++i) {
      const FontAtlas::Glyph& g = atlas.Find(bold, scratch.codepoints[i]);
      if (g.size.x > 0.0f) {
        PlacedGlyph placed;
        placed.min = {pen + g.offset.x * scale, baseline - (g.offset.y + g.size.y) * scale};
        placed.max = {placed.min.x + g.size.x * scale, baseline - g.offset.y * scale};
        placed.uvMin = g.uvMin;
        placed.uvMax = g.uvMax;
        out.push_back(placed);
      }
      pen += g.advance * scale;
    }
    baseline -= lineHeight * scale;
  }
  return scale;
}

}  // namespace platform
