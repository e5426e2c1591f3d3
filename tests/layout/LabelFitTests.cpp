// Every fixed caption of every screen in every language, laid out with the
// game's own fonts in the box its screen gives it: the longest translation
// fits at a size still read at a glance, and a caption's box never runs
// under a neighbour's, so shrinking to fit is all a long translation needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "gameplay/content/ContentTemplates.h"
#include "platform/core/Engine.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/device/Log.h"
#include "platform/frontend/FontAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "scenes/BuildList.h"
#include "scenes/TestScenes.h"
#include "shell/Languages.h"
#include "shell/LocalizationData.h"
#include "shell/LocalizedText.h"
#include "shell/SceneNames.h"

namespace {

using platform::FontAtlas;
using platform::Object;
using platform::Text;

const FontAtlas& Fonts() {
  static FontAtlas atlas = [] {
    FontAtlas a;
    std::string error;
    if (!a.Load(platform::FontDirectory(), error)) ADD_FAILURE() << error;
    return a;
  }();
  return atlas;
}

// The share of its authored size a text keeps once laid out in its box.
float KeptShare(const Text& label, const std::string& text, glm::vec2 box) {
  std::vector<platform::PlacedGlyph> glyphs;
  const float scale = platform::LayOutText(Fonts(), text, label.fontSize, label.bold, box, glyphs);
  return scale / (label.fontSize / FontAtlas::kBakeEm);
}

void Fill(std::string& text, const char* slot, const std::string& value) {
  for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value.size()))
    text.replace(at, 3, value);
}

// A label's box in its parent's frame (reference pixels, y up).
platform::ScreenRect BoxInParent(const Object& object) {
  const auto* rect = object.GetComponent<platform::RectTransform>();
  const Object* parent = object.GetTransform().ParentObject();
  const auto* parentRect = parent ? parent->GetComponent<platform::RectTransform>() : nullptr;
  const glm::vec2 parentSize = parentRect ? parentRect->size : platform::kReferenceCanvas;
  return platform::PlaceElement(*rect, {{0.0f, 0.0f}, parentSize}, 1.0f);
}

bool Overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
  return hi.x - lo.x > 1.0f && hi.y - lo.y > 1.0f;
}

// What a caption can say in one language: its translation with the
// arguments its screen gives it, and for a sentence about whatever is on
// show (a vehicle and its price, a day, a countdown) the longest there is.
struct Filler {
  std::string longestName, highestPrice;
  std::string Say(std::string text, const LocalizedText* localized) const {
    if (localized) {
      if (!localized->argument.empty()) Fill(text, "{0}", localized->argument);
      if (!localized->argument1.empty()) Fill(text, "{1}", localized->argument1);
    }
    Fill(text, "{0}", longestName);
    Fill(text, "{1}", highestPrice);
    return text;
  }
};

// At 70 % a 56 px title still reads as a title and a 24 px caption as 17 px.
constexpr float kSmallestShare = 0.7f;

TEST(LabelFit, EveryTranslationOfEveryFixedCaptionFitsItsBoxAndNoCaptionRunsUnderAnother) {
  const LocalizationData data = LoadLocalizationData();
  std::map<std::string, std::vector<std::string>> table;
  for (const LocalizationItem& item : data.localizationItems) table[item.key] = item.values;
  Filler filler;
  for (const VehicleDef& def : LoadVehicleDefs()) {
    if (def.name.size() > filler.longestName.size()) filler.longestName = def.name;
    filler.highestPrice = std::max(filler.highestPrice, std::to_string(def.price),
                                   [](const std::string& a, const std::string& b) {
                                     return a.size() != b.size() ? a.size() < b.size() : a < b;
                                   });
  }

  const std::vector<platform::SceneDef> scenes = GameBuildList();
  int checked = 0, titles = 0;
  for (size_t index = 0; index < scenes.size(); ++index) {
    if (scenes[index].name == kAdsTestSceneName || scenes[index].name == kGamePlayTestSceneName) continue;
    platform::LogCapture log;
    platform::Engine engine;
    engine.SetBuildList(scenes);
    ASSERT_TRUE(engine.StartScene(0));
    ASSERT_TRUE(engine.StartScene(static_cast<int>(index)));
    std::vector<const Object*> captions;
    for (const auto& object : engine.Objects()) {
      const auto* label = object->GetComponent<Text>();
      const auto* localized = object->GetComponent<LocalizedText>();
      const auto* daily = object->GetComponent<platform::DailyRewards>();
      const std::string where = scenes[index].name + ": " + object->Name();
      // The daily-rewards package's panel writes its own captions.
      if (daily) {
        std::vector<std::pair<const Text*, std::vector<std::string>>> texts;
        for (const auto& day : daily->dayTexts)
          if (const Text* t = day.Get()) {
            std::vector<std::string> lines;
            for (int language = 0; language < kLanguageCount; ++language) {
              const auto text = [&](std::string_view key) {
                return table[std::string(key)].at(static_cast<size_t>(language));
              };
              std::string day7 = text(platform::DailyRewards::kDayCaption.key);
              Fill(day7, "{0}", "7");
              lines.push_back(day7 + "\n" + text(platform::DailyRewards::kClaimedCaption.key));
            }
            texts.push_back({t, lines});
          }
        if (const Text* t = daily->countdownText.Get()) {
          std::vector<std::string> lines;
          for (int language = 0; language < kLanguageCount; ++language) {
            std::string next = table[std::string(platform::DailyRewards::kNextPrizeCaption.key)].at(
                static_cast<size_t>(language));
            Fill(next, "{0}", "23:59:59");
            lines.push_back(next);
            lines.push_back(table[std::string(platform::DailyRewards::kReadyCaption.key)].at(
                static_cast<size_t>(language)));
          }
          texts.push_back({t, lines});
        }
        for (const auto& [t, lines] : texts)
          for (const std::string& line : lines) {
            ++checked;
            EXPECT_GE(KeptShare(*t, line, t->GetObject().GetComponent<platform::RectTransform>()->size),
                      kSmallestShare)
                << where << ": '" << line << "' shrinks too far";
          }
      }
      if (!label || !localized || !object->GetComponent<platform::RectTransform>()) continue;
      captions.push_back(object.get());
      auto it = table.find(localized->key);
      if (it == table.end()) continue;  // the coverage test names it
      const glm::vec2 box = object->GetComponent<platform::RectTransform>()->size;
      for (int language = 0; language < kLanguageCount; ++language) {
        const std::string text = filler.Say(it->second.at(static_cast<size_t>(language)), localized);
        ++checked;
        EXPECT_GE(KeptShare(*label, text, box), kSmallestShare)
            << where << " in " << kLanguageNames[static_cast<size_t>(language)] << ": '" << text
            << "' shrinks too far in its " << box.x << "x" << box.y << " box";
      }
    }
    // A card's title spans the card's top row, so whatever else stands in
    // that row (the close button, a button beside it) leaves the title's box.
    for (const auto& object : engine.Objects()) {
      Object* backdrop = object->GetTransform().ParentObject();
      if (!backdrop || object->Name() != backdrop->Name() + " Title") continue;
      const Object* card = backdrop->FindChild(backdrop->Name() + " Card");
      if (!card) continue;
      ++titles;
      const platform::ScreenRect title = BoxInParent(*object);
      const platform::ScreenRect cardBox = BoxInParent(*card);
      for (const platform::Transform* child : card->GetTransform().Children()) {
        if (!child->GetObject().GetComponent<platform::Button>()) continue;
        platform::ScreenRect button = BoxInParent(child->GetObject());
        button.min += cardBox.min;
        EXPECT_FALSE(Overlap(title, button))
            << scenes[index].name << ": " << object->Name() << " runs under " << child->GetObject().Name();
      }
    }
    // Two captions side by side in one parent: neither box reaches into the other.
    for (size_t a = 0; a < captions.size(); ++a)
      for (size_t b = a + 1; b < captions.size(); ++b)
        if (captions[a]->GetTransform().ParentObject() == captions[b]->GetTransform().ParentObject()) {
          EXPECT_FALSE(Overlap(BoxInParent(*captions[a]), BoxInParent(*captions[b])))
              << scenes[index].name << ": " << captions[a]->Name() << " runs under " << captions[b]->Name();
        }
  }
  EXPECT_GT(checked, 500) << "the screens' captions were found";
  EXPECT_GT(titles, 8) << "the cards' titles were found";
}

// The mode cards stand side by side: their titles keep one size in every
// language, the size the longest of them fits at.
TEST(LabelFit, TheModeCardsTitlesShareOneSizeInEveryLanguage) {
  const LocalizationData data = LoadLocalizationData();
  std::map<std::string, std::vector<std::string>> table;
  for (const LocalizationItem& item : data.localizationItems) table[item.key] = item.values;
  platform::LogCapture log;
  platform::Engine engine;
  engine.SetBuildList(GameBuildList());
  ASSERT_TRUE(engine.StartScene(0));
  ASSERT_TRUE(engine.StartScene(SceneNames::kMenuIndex));
  std::vector<const Object*> titles;
  for (const auto& object : engine.Objects())
    if (object->Name().rfind("SelectMode", 0) == 0 && object->Name().size() > 6 &&
        object->Name().substr(object->Name().size() - 6) == " Title")
      titles.push_back(object.get());
  ASSERT_GE(titles.size(), 2u);
  for (int language = 0; language < kLanguageCount; ++language) {
    std::vector<float> shares;
    for (const Object* title : titles) {
      const auto* localized = title->GetComponent<LocalizedText>();
      ASSERT_TRUE(localized) << title->Name();
      shares.push_back(KeptShare(*title->GetComponent<Text>(),
                                 table.at(localized->key).at(static_cast<size_t>(language)),
                                 title->GetComponent<platform::RectTransform>()->size));
    }
    EXPECT_FLOAT_EQ(*std::min_element(shares.begin(), shares.end()),
                    *std::max_element(shares.begin(), shares.end()))
        << "mode-card titles of different sizes in " << kLanguageNames[static_cast<size_t>(language)];
  }
}

// The captions under the main menu's round buttons stand in one row: in
// every language each ends well before the next begins, so the row reads as
// separate words ("Plus de jeux", "Confidentialité"), not one run of text.
TEST(LabelFit, TheRoundButtonCaptionsKeepAGapInEveryLanguage) {
  const LocalizationData data = LoadLocalizationData();
  std::map<std::string, std::vector<std::string>> table;
  for (const LocalizationItem& item : data.localizationItems) table[item.key] = item.values;
  platform::LogCapture log;
  platform::Engine engine;
  engine.SetBuildList(GameBuildList());
  ASSERT_TRUE(engine.StartScene(0));
  ASSERT_TRUE(engine.StartScene(SceneNames::kMenuIndex));
  const char* const row[] = {"OpenSettings", "RateUs",           "MoreGame",         "OpenPrivacyPolicy",
                             "OpenStore",    "OpenAchievements", "OpenDailyRewards", "Quit"};
  constexpr float kGap = 12.0f;  // reference pixels of clear asphalt between two words
  for (int language = 0; language < kLanguageCount; ++language) {
    float previousRight = -1e9f;
    std::string previous;
    for (const char* operation : row) {
      const Object* caption = engine.FindObject(std::string(operation) + " Label");
      ASSERT_TRUE(caption) << operation;
      const auto* label = caption->GetComponent<Text>();
      const auto* localized = caption->GetComponent<LocalizedText>();
      ASSERT_TRUE(label && localized) << operation;
      const std::string& text = table.at(localized->key).at(static_cast<size_t>(language));
      const platform::ScreenRect box = BoxInParent(*caption);
      std::vector<platform::PlacedGlyph> glyphs;
      const float scale = platform::LayOutText(Fonts(), text, label->fontSize, label->bold, box.size, glyphs);
      ASSERT_FALSE(glyphs.empty()) << text;
      // Quads reach past the ink by the distance field's padding.
      const float padding = FontAtlas::kPadding * scale;
      float left = 1e9f, right = -1e9f;
      for (const platform::PlacedGlyph& g : glyphs) {
        left = std::min(left, g.min.x + padding);
        right = std::max(right, g.max.x - padding);
      }
      left += box.Centre().x;
      right += box.Centre().x;
      EXPECT_GE(left - previousRight, kGap)
          << kLanguageNames[static_cast<size_t>(language)] << ": '" << previous << "' and '" << text << "'";
      previousRight = right;
      previous = text;
    }
  }
}

}  // namespace
