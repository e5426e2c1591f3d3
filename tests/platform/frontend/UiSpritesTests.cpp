/*
 * Checks the lookup from a sprite's name to the painter that draws it. One table pairs names with
 * their expected painters and also proves that together they reach the whole enum; a second list
 * shows that names which only nearly match give Unknown.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/frontend/UiSprites.h"

using platform::UiSprite;
using platform::UiSpriteNamed;

namespace {

TEST(UiSprites, EachNameHasItsOwnPainter) {
  const std::pair<const char*, UiSprite> named[] = {
      {"solid", UiSprite::Solid},
      {"rounded", UiSprite::Card},
      {"", UiSprite::Card},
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
      {"ad:car", UiSprite::AdArt},
      {"ad:choices", UiSprite::AdArt},
      {"thumbnails/city/03.png", UiSprite::Picture},
      {"grass.png", UiSprite::Picture},
  };
  // A set, because names may share a painter: AdArt and Picture each come up twice in the table
  // but must count once.
  std::set<UiSprite> painters;
  for (const auto& [name, sprite] : named) {
    EXPECT_EQ(UiSpriteNamed(name), sprite) << '"' << name << '"';
    painters.insert(sprite);
  }
  // Unknown's own value serves as the number of real painters, so it must stay the last
  // enumerator, with the others running up from 0 without gaps. A painter added before it fails
  // here until a row of the table names it.
  EXPECT_EQ(painters.size(), static_cast<size_t>(UiSprite::Unknown));  // every painter is reachable

  // Near misses are no painter's: drawn as a plain card.
  for (const char* name : {"Solid", "gear ", "tick_", "png", ".png", "lever", "ad", "rounded2"})
    EXPECT_EQ(UiSpriteNamed(name), UiSprite::Unknown) << '"' << name << '"';
}

}  // namespace
