#pragma once

#include <cstdint>

// The game's banner settings (set in the scene from the deployment settings),
// mapped one to one onto network A's.
enum class BannerPosition : int32_t { Bottom = 0, Top, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class BannerSize : int32_t {
  Banner = 0,   // network A's standard banner
  SmartBanner,  // the full width
  MediumRectangle,
  IABBanner,
  Leaderboard,
  Adaptive,  // anchored adaptive, at the width of the screen
};
