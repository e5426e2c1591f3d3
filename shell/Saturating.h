#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Sums of 32-bit counts (the coin balance, earnings, seconds played) stop at
// the ends of their range instead of wrapping: a balance that overflowed into
// a large negative number would be saved and cost the player everything.
// The arithmetic is done in 64 bits, so no step overflows on the way.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t SaturatingSubtract(int32_t a, int32_t b) {
  const int64_t difference = static_cast<int64_t>(a) - static_cast<int64_t>(b);
  return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
