/*
 * Turns an image's sprite name into the enum value that picks its painter. Prefix and suffix rules
 * are tried first, then an exact, case-sensitive search of a fixed name table.
 */
#include "platform/frontend/UiSprites.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

// The size must match the rows: spare slots would become extra "" entries meaning Card. Keep names
// unique, as a look-up returns just one entry per name.
constexpr std::array<std::pair<std::string_view, UiSprite>, 29> kNamed{{
    {"", UiSprite::Card},
    {"rounded", UiSprite::Card},
    {"solid", UiSprite::Solid},
    {"pill", UiSprite::Pill},
    {"button", UiSprite::Button},
    {"bar", UiSprite::Bar},
    {"track", UiSprite::Track},
    {"circle", UiSprite::Circle},
    {"ring", UiSprite::Ring},
    {"thin_ring", UiSprite::ThinRing},
    {"camera", UiSprite::Camera},
    {"coin", UiSprite::Coin},
    {"clock", UiSprite::Clock},
    {"hand", UiSprite::Hand},
    {"bump", UiSprite::Bump},
    {"lever_forward", UiSprite::LeverForward},
    {"lever_reverse", UiSprite::LeverReverse},
    {"gear", UiSprite::Gear},
    {"lock", UiSprite::Lock},
    {"tick", UiSprite::Tick},
    {"arrow_yellow", UiSprite::ArrowYellow},
    {"arrow_green", UiSprite::ArrowGreen},
    {"star", UiSprite::Star},
    {"icon_buttons", UiSprite::IconButtons},
    {"icon_tilt", UiSprite::IconTilt},
    {"icon_wheel", UiSprite::IconWheel},
    {"gift", UiSprite::Gift},
    {"trophy", UiSprite::Trophy},
    {"power", UiSprite::Power},
}};

// Sorted once, so a look-up is a binary search over short names.
const std::array<std::pair<std::string_view, UiSprite>, kNamed.size()>& SortedNames() {
  // Built on the first call; the copied views stay valid because they point at string literals.
  static const auto sorted = [] {
    auto names = kNamed;
    std::sort(names.begin(), names.end());
    return names;
  }();
  return sorted;
}

}  // namespace

UiSprite UiSpriteNamed(std::string_view name) {
  // Tested before the suffix, so "ad:x.png" is AdArt, not Picture.
  if (name.starts_with("ad:")) return UiSprite::AdArt;
  // A bare ".png" has no file name and ends as Unknown.
  if (name.size() > 4 && name.ends_with(".png")) return UiSprite::Picture;
  const auto& names = SortedNames();
  const auto it = std::lower_bound(names.begin(), names.end(), name,
                                   [](const auto& entry, std::string_view n) { return entry.first < n; });
  // The search gives the first entry not below the name: "clocks" lands on "coin", and "zebra" on
  // end(), which must not be dereferenced.
  return it != names.end() && it->first == name ? it->second : UiSprite::Unknown;
}

}  // namespace platform
