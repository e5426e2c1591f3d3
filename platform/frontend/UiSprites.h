#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// What the UI renderer paints for an image's sprite name. A name is looked
// up in one table (UiSpriteNamed) instead of being compared with every
// painter's name on every draw.
enum class UiSprite : uint8_t {
  Card,  // "rounded", and an image without a sprite
  Solid,
  Pill,
  Button,
  Bar,
  Track,
  Circle,
  Ring,
  ThinRing,
  Camera,
  Coin,
  Clock,
  Hand,
  Bump,
  LeverForward,
  LeverReverse,
  Gear,
  Lock,
  Tick,
  ArrowYellow,
  ArrowGreen,
  Star,
  IconButtons,
  IconTilt,
  IconWheel,
  Gift,
  Trophy,
  Power,
  AdArt,    // a house ad's picture or the ad-choices mark ("ad:...")
  Picture,  // a .png file from content/
  Unknown,  // drawn as a plain rounded rectangle
};

UiSprite UiSpriteNamed(std::string_view name);

}  // namespace platform
