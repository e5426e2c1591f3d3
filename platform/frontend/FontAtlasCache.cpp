// The baked font atlas kept in the player's data folder: the distance fields
// take longer to make than the whole rest of start-up on a two-core machine,
// and they come out the same every time for the same fonts. The file is only
// a copy: anything wrong with it (cut short, a bit flipped, numbers no bake
// makes) is said once and the atlas is baked afresh.
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

#include "platform/device/AtomicFile.h"
#include "platform/device/DataFile.h"
#include "platform/device/Log.h"
#include "platform/frontend/FontAtlas.h"

namespace platform {

namespace {

constexpr char kMagic[8] = {'V', 'F', 'N', 'T', 'A', 'T', 'L', '2'};
constexpr uint32_t kMostGlyphs = 4096;  // per face; a file saying more is not one of ours
constexpr int kTallest = 8192;
constexpr uint32_t kLastCodepoint = 0x10FFFF;
// No metric of a bake reaches this far, in bake pixels: 16 em.
constexpr float kFarthest = FontAtlas::kBakeEm * 16.0f;
// The header, two faces of the most glyphs, the largest atlas and the checksum.
constexpr size_t kGlyphBytes = sizeof(uint32_t) + 9 * sizeof(float);
constexpr size_t kLargestFile = sizeof kMagic + sizeof(uint64_t) + 2 * sizeof(int32_t) +
                                2 * (3 * sizeof(float) + sizeof(uint32_t) + kMostGlyphs * kGlyphBytes) +
                                size_t{kTallest} * kTallest + sizeof(uint64_t);

// FNV-1a over the bytes between the magic and the checksum.
uint64_t Checksum(std::string_view bytes) {
  uint64_t h = 1469598103934665603ull;
  for (const char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

// Plain fields in the machine's own byte order: the file never leaves it.
struct Reader {
  std::string_view bytes;
  size_t at = 0;
  template <typename T>
  bool Get(T& value) {
    if (bytes.size() - at < sizeof value) return false;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return true;
  }
};
struct Writer {
  std::ostream& out;
  template <typename T>
  void Put(const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
  }
};

bool GetVec(Reader& r, glm::vec2& v) { return r.Get(v.x) && r.Get(v.y); }
void PutVec(Writer& w, const glm::vec2& v) {
  w.Put(v.x);
  w.Put(v.y);
}

bool Within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Whether a glyph's numbers are ones a bake can make.
bool Plausible(const FontAtlas::Glyph& g) {
  for (int i = 0; i < 2; ++i)
    if (!Within(g.uvMin[i], 0.0f, 1.0f) || !Within(g.uvMax[i], g.uvMin[i], 1.0f) ||
        !Within(g.offset[i], -kFarthest, kFarthest) || !Within(g.size[i], 0.0f, kFarthest))
      return false;
  return Within(g.advance, -kFarthest, kFarthest);
}

}  // namespace

bool FontAtlas::ReadCache(const std::filesystem::path& file, uint64_t key) {
  const DataFileRead read = ReadDataFile(file, kLargestFile);
  if (!read) {
    if (!read.absent)
      Log::Error("font atlas cache " + file.string() + " is " + read.error + "; baking afresh");
    return false;
  }
  const std::string_view bytes = *read.bytes;
  // Another build's file, or the fonts have changed: no fault, just not this bake.
  if (bytes.size() < sizeof kMagic + sizeof key || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return false;
  uint64_t storedKey = 0;
  std::memcpy(&storedKey, bytes.data() + sizeof kMagic, sizeof storedKey);
  if (storedKey != key) return false;

  const auto damaged = [&](const std::string& what) {
    Log::Error("font atlas cache " + file.string() + " is damaged (" + what + "); baking afresh");
    return false;
  };
  if (bytes.size() < sizeof kMagic + 2 * sizeof(uint64_t)) return damaged("cut short");
  const std::string_view payload =
      bytes.substr(sizeof kMagic, bytes.size() - sizeof kMagic - sizeof(uint64_t));
  uint64_t storedSum = 0;
  std::memcpy(&storedSum, bytes.data() + bytes.size() - sizeof storedSum, sizeof storedSum);
  if (Checksum(payload) != storedSum) return damaged("checksum mismatch");

  Reader r{payload, sizeof key};
  int32_t width = 0, height = 0;
  if (!r.Get(width) || !r.Get(height)) return damaged("cut short");
  if (width <= 0 || width > kTallest || height <= 0 || height > kTallest) return damaged("atlas size");
  Face faces[2];
  for (Face& face : faces) {
    uint32_t count = 0;
    if (!r.Get(face.ascent) || !r.Get(face.descent) || !r.Get(face.lineGap) || !r.Get(count))
      return damaged("cut short");
    if (!Within(face.ascent, 0.0f, kFarthest) || !Within(face.descent, -kFarthest, 0.0f) ||
        !Within(face.lineGap, 0.0f, kFarthest) || count > kMostGlyphs)
      return damaged("face metrics");
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t cp = 0;
      Glyph g;
      if (!r.Get(cp) || !GetVec(r, g.uvMin) || !GetVec(r, g.uvMax) || !GetVec(r, g.offset) ||
          !GetVec(r, g.size) || !r.Get(g.advance))
        return damaged("cut short");
      if (cp > kLastCodepoint || !Plausible(g)) return damaged("glyph " + std::to_string(cp));
      face.glyphs[cp] = g;
    }
    if (!face.glyphs.count('?')) return damaged("no '?' glyph");
  }
  const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (payload.size() - r.at != texels) return damaged("pixel count");
  const uint8_t* pixels = reinterpret_cast<const uint8_t*>(payload.data() + r.at);
  regular_ = std::move(faces[0]);
  bold_ = std::move(faces[1]);
  width_ = width;
  height_ = height;
  pixels_.assign(pixels, pixels + texels);
  return true;
}

bool FontAtlas::WriteCache(const std::filesystem::path& file, uint64_t key, std::string& error) const {
  std::ostringstream out(std::ios::binary);
  Writer w{out};
  w.Put(key);
  w.Put(static_cast<int32_t>(width_));
  w.Put(static_cast<int32_t>(height_));
  for (const Face* face : {&regular_, &bold_}) {
    w.Put(face->ascent);
    w.Put(face->descent);
    w.Put(face->lineGap);
    w.Put(static_cast<uint32_t>(face->glyphs.size()));
    for (const auto& [cp, g] : face->glyphs) {
      w.Put(cp);
      PutVec(w, g.uvMin);
      PutVec(w, g.uvMax);
      PutVec(w, g.offset);
      PutVec(w, g.size);
      w.Put(g.advance);
    }
  }
  out.write(reinterpret_cast<const char*>(pixels_.data()), static_cast<std::streamsize>(pixels_.size()));
  const std::string payload = out.str();
  const uint64_t sum = Checksum(payload);
  std::string whole(kMagic, sizeof kMagic);
  whole += payload;
  whole.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  // A start cut short leaves the old file or none, never half of one.
  return WriteFileAtomically(file, whole, error);
}

}  // namespace platform
