#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {

// Every texture name the renderer can make (platform/frontend's generator
// makes exactly these). Content may name only these; a test holds every
// shipped level and vehicle to it.
inline constexpr std::array<std::string_view, 15> kGeneratedTextureNames = {
    "asphalt",   "lanes", "concrete", "paving", "grass", "brick",   "windows", "shopfront",
    "container", "water", "stripes",  "wood",   "crate", "arrow_a", "arrow_b"};

inline bool IsGeneratedTexture(std::string_view name) {
  return std::find(kGeneratedTextureNames.begin(), kGeneratedTextureNames.end(), name) !=
         kGeneratedTextureNames.end();
}

}  // namespace platform
