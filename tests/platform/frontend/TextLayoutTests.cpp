#include <gtest/gtest.h>

#include <fstream>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "platform/frontend/FontAtlas.h"
#include "platform/frontend/Utf8.h"
#include "shell/Languages.h"

using platform::FontAtlas;
using platform::PlacedGlyph;

namespace {

// The atlas is built once for the whole suite: rasterising takes a moment.
const FontAtlas& Fonts() {
  static FontAtlas atlas = [] {
    FontAtlas a;
    std::string error;
    if (!a.Load(platform::FontDirectory(), error)) ADD_FAILURE() << error;
    return a;
  }();
  return atlas;
}

TEST(Fonts, EveryShippedLanguageHasItsLetters) {
  const char* samples[] = {
      "Level Complete! Coins: 1,250",                           // English
      "Niveau terminé ! Pièces, Œuvre, garçon, « Très bien »",  // French
      "¡Nivel completado! ¿Añadir tiempo? Pequeño camión",      // Spanish
      "Livello completato! Più tempo, città, perché",           // Italian
      "Level geschafft! Größere Straße, Münzen, Übung, Ärger",  // German
      "Łódź, Čeština, Ğ, ő, ű, ŷ, ſ",                           // the rest of Latin Extended-A
  };
  for (bool bold : {false, true})
    for (const char* text : samples) {
      std::string_view view(text);
      for (size_t i = 0; i < view.size();) {
        const uint32_t cp = platform::NextCodepoint(view, i);
        EXPECT_TRUE(Fonts().Has(bold, cp))
            << "U+" << std::hex << cp << (bold ? " bold" : " regular") << " in " << text;
      }
    }
}

// Every text the players can pick, in both faces: the localisation table, the
// language names of its dropdown and the dropdown's arrow.
TEST(Fonts, EveryTextOfTheLocalisationTableHasItsGlyphs) {
  std::ifstream in(std::string(VELMORA_TEST_CONTENT_DIR) + "/LocalizationData.json");
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(table.is_object());
  std::vector<std::string> texts(kLanguageNames.begin(), kLanguageNames.end());
  texts.push_back("\u25BC");
  for (const auto& item : table["localizationItems"])
    for (const auto& value : item["values"]) texts.push_back(value.get<std::string>());
  ASSERT_GT(texts.size(), 50u);
  for (bool bold : {false, true})
    for (const std::string& text : texts)
      for (size_t i = 0; i < text.size();) {
        const uint32_t cp = platform::NextCodepoint(text, i);
        EXPECT_TRUE(Fonts().Has(bold, cp))
            << "U+" << std::hex << cp << (bold ? " bold" : " regular") << " in " << text;
      }
}

TEST(Utf8, DecodesAndSurvivesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  const Case cases[] = {
      {"A\xC3\xA9", {'A', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x9A\x97", {0x1F697}},
      {"\xC3", {0xFFFD}},        // cut short at the end
      {"\x80Z", {0xFFFD, 'Z'}},  // a stray continuation byte
      {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> got;
    for (size_t i = 0; i < c.text.size();) got.push_back(platform::NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints) << c.text;
  }
}

struct Extent {
  glm::vec2 min{1e9f}, max{-1e9f};
};
Extent Bounds(const std::vector<PlacedGlyph>& glyphs) {
  Extent e;
  for (const PlacedGlyph& g : glyphs) {
    e.min = glm::min(e.min, g.min);
    e.max = glm::max(e.max, g.max);
  }
  return e;
}

TEST(TextLayout, CentresWrapsAndShrinksToFitItsBox) {
  std::vector<PlacedGlyph> glyphs;
  // A short label is centred in its box at the size asked for.
  const float scale = platform::LayOutText(Fonts(), "Next", 36.0f, true, {300, 110}, glyphs);
  EXPECT_FLOAT_EQ(scale, 36.0f / FontAtlas::kBakeEm);
  EXPECT_EQ(glyphs.size(), 4u);
  Extent e = Bounds(glyphs);
  EXPECT_NEAR(e.min.x + e.max.x, 0.0f, 6.0f);
  EXPECT_NEAR(e.min.y + e.max.y, 0.0f, 10.0f);

  // A long sentence breaks into lines inside the width.
  const std::string sentence = "Watch a short video to double the coins you won in this level";
  platform::LayOutText(Fonts(), sentence, 30.0f, false, {420, 300}, glyphs);
  e = Bounds(glyphs);
  EXPECT_LE(e.max.x - e.min.x, 420.0f + 4.0f);
  EXPECT_GT(e.max.y - e.min.y, 2.0f * 30.0f) << "more than one line";

  // A word too long for a small button shrinks rather than spilling out.
  const float shrunk =
      platform::LayOutText(Fonts(), "Geschwindigkeitsbegrenzung", 36.0f, true, {220, 96}, glyphs);
  EXPECT_LT(shrunk, 36.0f / FontAtlas::kBakeEm);
  e = Bounds(glyphs);
  EXPECT_LE(e.max.x - e.min.x, 220.0f + 4.0f);

  // A title a little too wide for its one-line box shrinks a little and
  // stays on its line, rather than wrapping to two lines at half its size.
  const float title = platform::LayOutText(Fonts(), "Welcome to Velmora", 56.0f, true, {560, 80}, glyphs);
  EXPECT_LT(title, 56.0f / FontAtlas::kBakeEm);
  EXPECT_GT(title, 0.8f * 56.0f / FontAtlas::kBakeEm);
  e = Bounds(glyphs);
  // Glyph quads carry the distance field's padding beyond the advances that are fitted.
  const float padding = 2.0f * FontAtlas::kPadding * title;
  EXPECT_LE(e.max.x - e.min.x, 560.0f + padding);
  EXPECT_LE(e.max.y - e.min.y, 80.0f + padding) << "one line";

  EXPECT_EQ(platform::LayOutText(Fonts(), "", 30.0f, false, {100, 100}, glyphs), 30.0f / FontAtlas::kBakeEm);
  EXPECT_TRUE(glyphs.empty());
}

}  // namespace
