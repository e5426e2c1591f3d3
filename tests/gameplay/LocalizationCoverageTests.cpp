// The shipped localisation table against the shipped scenes: every fixed
// label of every scene is translated, and every entry has five texts.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "gameplay/FirstLesson.h"
#include "gameplay/GameRules.h"
#include "platform/core/Engine.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/device/Log.h"
#include "platform/frontend/Utf8.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "scenes/BuildList.h"
#include "scenes/TestScenes.h"
#include "shell/Languages.h"
#include "shell/LocalizationData.h"
#include "shell/LocalizedText.h"

namespace {

// A label without a key may hold symbols ("II", "<", "▼") or numbers that
// the game rewrites ("0", "3 / 3"), never a word of three letters or more.
bool HoldsAWord(const std::string& text) {
  int run = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t c = platform::NextCodepoint(text, i);
    const bool letter = (c < 0x80 && std::isalpha(static_cast<int>(c))) ||
                        (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
    run = letter ? run + 1 : 0;
    if (run >= 3) return true;
  }
  return false;
}

// The caption of a dropdown shows its selected option, which the screen chose.
bool IsDropdownCaption(const platform::Engine& engine, const platform::Text& text) {
  for (const auto& object : engine.Objects())
    if (const auto* dropdown = object->GetComponent<platform::Dropdown>())
      if (dropdown->captionText.Get() == &text) return true;
  return false;
}

TEST(LocalizationTable, EveryEntryHasFiveTextsAndTheFileReadsCleanly) {
  std::vector<std::string> log;
  platform::Log::SetCapture(&log);
  const LocalizationData data = LoadLocalizationData();
  platform::Log::SetCapture(nullptr);
  EXPECT_TRUE(log.empty()) << log.front();
  ASSERT_FALSE(data.localizationItems.empty());
  for (const LocalizationItem& item : data.localizationItems) {
    ASSERT_EQ(item.values.size(), static_cast<size_t>(kLanguageCount)) << item.key;
    for (int language = 0; language < kLanguageCount; ++language)
      EXPECT_FALSE(item.values[static_cast<size_t>(language)].empty())
          << item.key << " has no text in " << kLanguageNames[static_cast<size_t>(language)];
  }
}

TEST(LocalizationTable, EveryFixedLabelOfEverySceneHasAKeyWhoseEnglishItShows) {
  const LocalizationData data = LoadLocalizationData();
  std::map<std::string, std::string> english;
  for (const LocalizationItem& item : data.localizationItems) english[item.key] = item.values.at(0);

  std::set<std::string> used;
  const std::vector<platform::SceneDef> scenes = GameBuildList();
  for (size_t index = 0; index < scenes.size(); ++index) {
    // The test screens are the developers' own, outside the game's flow.
    if (scenes[index].name == kAdsTestSceneName || scenes[index].name == kGamePlayTestSceneName) continue;
    std::vector<std::string> log;
    platform::Log::SetCapture(&log);
    platform::Engine engine;
    engine.SetBuildList(scenes);
    // The menus build on the services of the first scene, as in the game.
    ASSERT_TRUE(engine.StartScene(0));
    ASSERT_TRUE(engine.StartScene(static_cast<int>(index)));
    for (const auto& object : engine.Objects()) {
      // The daily-rewards package draws its own panel: its captions are
      // fixed texts too, read from the table through the hook the scene sets.
      if (const auto* daily = object->GetComponent<platform::DailyRewards>()) {
        EXPECT_TRUE(daily->translate) << scenes[index].name << ": the daily panel's captions stay English";
        for (const platform::DailyRewards::Caption& caption : platform::DailyRewards::kCaptions) {
          const std::string key(caption.key);
          used.insert(key);
          auto it = english.find(key);
          if (it == english.end())
            ADD_FAILURE() << "the daily panel's caption '" << key << "' is not in the table";
          else
            EXPECT_EQ(it->second, caption.english) << key;
        }
      }
      const auto* text = object->GetComponent<platform::Text>();
      if (!text || IsDropdownCaption(engine, *text)) continue;
      const std::string where = scenes[index].name + ": " + object->Name();
      const auto* localized = object->GetComponent<LocalizedText>();
      if (!localized) {
        EXPECT_FALSE(HoldsAWord(text->text)) << where << " shows '" << text->text << "' without a key";
        continue;
      }
      used.insert(localized->key);
      auto it = english.find(localized->key);
      if (it == english.end()) {
        ADD_FAILURE() << where << ": key '" << localized->key << "' is not in the table";
        continue;
      }
      // Built hidden, a label has not been created yet and still shows what it was authored with.
      std::string english = it->second;
      if (!localized->argument.empty())
        for (size_t at = english.find("{0}"); at != std::string::npos; at = english.find("{0}"))
          english.replace(at, 3, localized->argument);
      EXPECT_EQ(text->text, english) << where << " is authored with other words than the table's English";
    }
    platform::Log::SetCapture(nullptr);
  }
  // The fail panel's line is picked when the run fails, from these.
  for (const GameRules::FailMessage& message : GameRules::kFailMessages) {
    EXPECT_EQ(english[message.key], message.english) << message.key;
    used.insert(message.key);
  }
  // Achievement 2 names the fifth vehicle of the content, or says "the fifth
  // vehicle" when there are fewer: one of the two is in use.
  // The auto-resolution toggle reads "On" or "Off" as it stands. The keys
  // card's hint says what a key does: drive, or go back to the pause panel.
  const std::set<std::string> eitherOr = {"achievements.buy", "achievements.buyfifth",
                                          "settings.on",      "settings.off",
                                          "keys.hint",        "keys.hint.back"};
  EXPECT_TRUE(used.count("achievements.buy") || used.count("achievements.buyfifth"));
  EXPECT_TRUE(used.count("settings.on") || used.count("settings.off"));
  EXPECT_TRUE(used.count("keys.hint") || used.count("keys.hint.back"));
  // The first lesson gives its two labels one key after another as it goes.
  std::set<std::string> lesson;
  for (const std::string& key : FirstLesson::TextKeys()) {
    EXPECT_TRUE(english.count(key)) << "the lesson shows '" << key << "', which is not in the table";
    lesson.insert(key);
  }
  for (const auto& [key, text] : english) {
    if (!eitherOr.count(key) && !lesson.count(key)) {
      EXPECT_TRUE(used.count(key)) << "no label uses '" << key << "'";
    }
  }
}

}  // namespace
