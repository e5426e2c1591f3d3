#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

// The stored form of the best stars per level: one digit per level index, so a
// whole mode is one key and one write. Anything that is not '0'..'3' (a text
// from an older or damaged store) reads as no stars.
namespace LevelStars {

inline constexpr int32_t kMaxStars = 3;

inline int32_t At(std::string_view packed, int32_t level) {
  if (level < 0 || static_cast<size_t>(level) >= packed.size()) return 0;
  const char c = packed[static_cast<size_t>(level)];
  return c >= '0' && c <= '0' + kMaxStars ? c - '0' : 0;
}

// `packed` with level `level` at the better of its stored and `stars`; digits
// that did not read are rewritten as '0'. Returns `packed` unchanged for a
// level index below 0.
inline std::string Raised(std::string packed, int32_t level, int32_t stars) {
  if (level < 0) return packed;
  if (packed.size() <= static_cast<size_t>(level)) packed.resize(static_cast<size_t>(level) + 1, '0');
  for (size_t i = 0; i < packed.size(); ++i)
    packed[i] = static_cast<char>('0' + At(packed, static_cast<int32_t>(i)));
  const int32_t best = std::max(At(packed, level), std::clamp(stars, 0, kMaxStars));
  packed[static_cast<size_t>(level)] = static_cast<char>('0' + best);
  return packed;
}

}  // namespace LevelStars
