#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// Pictures the UI names by file (a level's thumbnail, "thumbnails/city/00.png"),
// packed side by side into one RGBA texture so the UI still draws in one
// call. Each picture gets a slot of its own; a picture whose header claims
// more than the slot is refused before it is decoded. One that cannot be
// read, is too large, or finds the atlas full is reported once and then left
// out. (Add still shrinks what it is handed to fit.)
class PictureAtlas {
 public:
  static constexpr int kWidth = 2048, kHeight = 2048;
  static constexpr int kSlotWidth = 256, kSlotHeight = 160;

  // Where a picture lies in the atlas: uv of its top-left and bottom-right
  // corners (v runs down the rows), and its width over its height.
  struct Place {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    float aspect = 1.0f;
  };

  // The picture of a content file, read and packed on first use; nullptr
  // when it cannot be shown.
  const Place* Find(const std::string& file);
  // Packs RGBA pixels (rows from the top) under `name`; false when the
  // atlas is full or the pixels do not match the size.
  bool Add(const std::string& name, const uint8_t* rgba, int width, int height);

  // A picture packed since the renderer last asked: its texels at (x, y)
  // from the atlas's top-left, RGBA rows from the top. Only these are kept
  // here, until the texture has them: the atlas itself lives on the GPU.
  struct Upload {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  std::vector<Upload> TakeUploads() { return std::exchange(uploads_, {}); }

 private:
  std::unordered_map<std::string, Place> places_;
  std::unordered_map<std::string, bool> refused_;
  std::vector<Upload> uploads_;
  int used_ = 0;
};

// The part of a picture's place that fills a box of `boxAspect` (width over
// height) without stretching: the picture's middle, cut at two sides.
PictureAtlas::Place CoverCrop(const PictureAtlas::Place& place, float boxAspect);

}  // namespace platform
