// The baked font atlas kept in the player's data folder: the distance fields
// take longer to make than the whole rest of start-up on a two-core machine,
// and they come out the same every time for the same fonts.
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/StdCompat.h"
#include "platform/device/AtomicFile.h"
#include "platform/frontend/FontAtlas.h"

namespace platform {

namespace {

constexpr char kMagic[8] = {'V', 'F', 'N', 'T', 'A', 'T', 'L', '1'};
constexpr uint32_t kMostGlyphs = 4096;  // per face; a file saying more is not one of ours
constexpr int kTallest = 8192;

// Plain fields in the machine's own byte order: the file never leaves it.
struct Reader {
  std::ifstream& in;
  template <typename T>
  bool Get(T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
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

}  // namespace

bool FontAtlas::ReadCache(const std::filesystem::path& file, uint64_t key) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  Reader r{in};
  char magic[sizeof kMagic];
  uint64_t storedKey = 0;
  int32_t width = 0, height = 0;
  if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
  if (!r.Get(storedKey) || storedKey != key || !r.Get(width) || !r.Get(height)) return false;
  if (width <= 0 || width > kTallest || height <= 0 || height > kTallest) return false;
  Face faces[2];
  for (Face& face : faces) {
    uint32_t count = 0;
    if (!r.Get(face.ascent) || !r.Get(face.descent) || !r.Get(face.lineGap) || !r.Get(count) ||
        count > kMostGlyphs)
      return false;
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t cp = 0;
      Glyph g;
      if (!r.Get(cp) || !GetVec(r, g.uvMin) || !GetVec(r, g.uvMax) || !GetVec(r, g.offset) ||
          !GetVec(r, g.size) || !r.Get(g.advance))
        return false;
      face.glyphs[cp] = g;
    }
    if (!face.glyphs.count('?')) return false;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (!in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())))
    return false;
  if (in.peek() != std::char_traits<char>::eof()) return false;  // more than a bake: not ours
  regular_ = std::move(faces[0]);
  bold_ = std::move(faces[1]);
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  return true;
}

bool FontAtlas::WriteCache(const std::filesystem::path& file, uint64_t key, std::string& error) const {
  std::ostringstream out(std::ios::binary);
  Writer w{out};
  out.write(kMagic, sizeof kMagic);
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
  // A start cut short leaves the old file or none, never half of one.
  return WriteFileAtomically(file, compat::StreamView(out), error);
}

}  // namespace platform
