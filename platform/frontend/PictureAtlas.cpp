/*
 * Packs pictures into a grid of equal slots and tells callers which texture coordinates to draw.
 * Find reads and decodes a file once and passes it to Add, which takes the next slot, queues the
 * pixels in uploads_ and records the place; no GL call is made here. Both outcomes are remembered
 * by name, so a refused file is not read again. CoverCrop works on a copy of a place and leaves
 * the atlas alone.
 */
#include "platform/frontend/PictureAtlas.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace platform {

namespace {

// Whole slots only: integer division leaves any remainder at the right or bottom edge unused.
constexpr int kColumns = PictureAtlas::kWidth / PictureAtlas::kSlotWidth;
constexpr int kRows = PictureAtlas::kHeight / PictureAtlas::kSlotHeight;

}  // namespace

const PictureAtlas::Place* PictureAtlas::Find(const std::string& file) {
  if (auto found = places_.find(file); found != places_.end()) return &found->second;
  if (refused_.count(file)) return nullptr;
  const Resources::ReadResult bytes = Resources::ReadText(file);
  int width = 0, height = 0, channels = 0;
  stbi_uc* rgba = nullptr;
  // The header says how large the picture is before any of it is decoded: one
  // claiming more than its slot would cost its full size in memory first.
  const bool known =
      bytes && stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.text->data()),
                                     static_cast<int>(bytes.text->size()), &width, &height, &channels) != 0;
  // Stricter than Add, which would shrink a larger picture: a file that passes here goes in at its
  // own size.
  const bool fits = known && width > 0 && height > 0 && width <= kSlotWidth && height <= kSlotHeight;
  if (fits)
    rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.text->data()),
                                 static_cast<int>(bytes.text->size()), &width, &height, &channels, 4);
  const bool added = rgba && Add(file, rgba, width, height);
  // Freed whether or not it was added, since Add copies the pixels; a null pointer is fine here.
  stbi_image_free(rgba);
  if (!added) {
    // A full atlas is remembered like a bad file, so each name is logged once and not tried again.
    refused_[file] = true;
    // The order matters, as each case assumes the ones before it were ruled out: not read, not
    // decodable, too large. What remains is a decoded picture that fits but that Add turned down,
    // which means the slots are used up.
    Log::Error(!bytes ? bytes.error
               : !known || (fits && !rgba)
                   ? file + ": not a picture the game can read (" + stbi_failure_reason() + ")"
               : !fits ? file + ": " + std::to_string(width) + "x" + std::to_string(height) +
                             " is larger than its " + std::to_string(kSlotWidth) + "x" +
                             std::to_string(kSlotHeight) + " slot; refused"
                       : file + ": no room left for it among the pictures");
    return nullptr;
  }
  return &places_.at(file);
}

bool PictureAtlas::Add(const std::string& name, const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0 || used_ >= kColumns * kRows) return false;
  // Shrunk to fit the slot, its proportions kept.
  const float shrink = std::min({1.0f, static_cast<float>(kSlotWidth) / static_cast<float>(width),
                                 static_cast<float>(kSlotHeight) / static_cast<float>(height)});
  // At least one texel, as a very long, thin picture could round to nothing.
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * shrink)));
  const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * shrink)));
  // Slots fill row by row from the first: with four columns, used_ = 5 would mean column 1, row 1.
  const int x0 = (used_ % kColumns) * kSlotWidth, y0 = (used_ / kColumns) * kSlotHeight;
  Upload upload{x0, y0, w, h, {}};
  if (w == width && h == height) {
    upload.rgba.assign(rgba, rgba + static_cast<size_t>(w) * h * 4);
  } else {
    upload.rgba.resize(static_cast<size_t>(w) * h * 4);
    // Four channels with alpha at index 3; colours are treated as sRGB, so they are averaged in
    // linear light. A failure returns before uploads_, used_ or places_ change, leaving the slot
    // free.
    if (!stbir_resize_uint8_srgb(rgba, width, height, 0, upload.rgba.data(), w, h, 0, 4, 3, 0)) return false;
  }
  uploads_.push_back(std::move(upload));
  ++used_;
  // The coordinates cover the picture, not its whole slot, so the unused part is not drawn. The
  // aspect comes from the original size, free of the rounding in w and h.
  places_[name] = {{static_cast<float>(x0) / kWidth, static_cast<float>(y0) / kHeight},
                   {static_cast<float>(x0 + w) / kWidth, static_cast<float>(y0 + h) / kHeight},
                   static_cast<float>(width) / static_cast<float>(height)};
  return true;
}

// Narrows a place about its middle so that it fills a box of `boxAspect` without being stretched.
// An aspect of 2 in a square box keeps the middle half of the width; an aspect of 1 in a box of 2
// keeps the middle half of the height. A zero or negative aspect on either side returns the place
// unchanged.
PictureAtlas::Place CoverCrop(const PictureAtlas::Place& place, float boxAspect) {
  PictureAtlas::Place out = place;
  if (boxAspect <= 0.0f || place.aspect <= 0.0f) return out;
  const glm::vec2 middle = (place.uvMin + place.uvMax) * 0.5f;
  glm::vec2 half = (place.uvMax - place.uvMin) * 0.5f;
  if (place.aspect > boxAspect)
    half.x *= boxAspect / place.aspect;  // wider: cut the sides
  else
    half.y *= place.aspect / boxAspect;  // taller: cut top and bottom
  out.uvMin = middle - half;
  out.uvMax = middle + half;
  out.aspect = boxAspect;
  return out;
}

}  // namespace platform
