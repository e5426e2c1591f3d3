// The localisation table, the manager and its labels: a menu scene holding the
// manager with its dropdown, a run scene with labels only, on a table of our own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "shell/LocalizationData.h"
#include "shell/LocalizationManager.h"
#include "shell/LocalizedText.h"
#include "support/RunProcess.h"

using platform::Engine;
using platform::Object;

namespace {

// Italian is missing from "menu.play" on purpose.
constexpr const char* kTable = R"({"localizationItems": [
  {"key": "menu.play", "values": ["Play", "Jouer", "Jugar", "", "Spielen"]},
  {"key": "menu.back", "values": ["Back", "Retour", "Atrás", "Indietro", "Zurück"]},
  {"key": "short", "values": ["Only English"]}
]})";

// The authored text is put in before the LocalizedText is added, as it is what stays on show when
// the key has no translation. A null parent makes a top-level object.
platform::Text& Label(Engine& engine, Object* parent, const std::string& name, const std::string& authored,
                      const std::string& key) {
  Object& o = engine.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  auto* text = o.AddComponent<platform::Text>();
  text->text = authored;
  o.AddComponent<LocalizedText>()->key = key;
  return *text;
}

// The menu: the manager, a dropdown of six entries (the sixth is no
// language), labels on screen and one on a hidden panel.
void BuildMenu(Engine& engine) {
  auto* manager = engine.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  Object& dropdownObject = engine.CreateObject("LanguageDropdown");
  auto* dropdown = dropdownObject.AddComponent<platform::Dropdown>();
  dropdown->options = {"English", "Français", "Español", "Italiano", "Deutsch", "Klingon"};
  dropdown->list = &engine.CreateObject("LanguageList", &dropdownObject.GetTransform());
  dropdown->list->SetActive(false);
  manager->dropdown = dropdown;
  // The manager can go with its scene, so the callback keeps a Ref and tests it before use. The
  // picked index is dropped: ChangeLanguage takes none, and the manager was given the dropdown
  // above.
  platform::Ref<LocalizationManager> ref = manager;
  dropdown->onValueChanged.push_back([ref](int) {
    if (ref) ref->ChangeLanguage();
  });
  Label(engine, nullptr, "PlayLabel", "Play", "menu.play");
  Label(engine, nullptr, "BackLabel", "Back", "menu.back");
  Label(engine, nullptr, "UnknownLabel", "Authored", "no.such.key");
  Label(engine, nullptr, "ShortLabel", "Authored", "short");
  Object& panel = engine.CreateObject("HiddenPanel");
  Label(engine, &panel, "HiddenBack", "Back", "menu.back");
  panel.SetActive(false);
}

// A run: labels but no manager of its own.
void BuildRun(Engine& engine) { Label(engine, nullptr, "RunBack", "Back", "menu.back"); }

struct Localization : ::testing::Test {
  std::filesystem::path previousRoot;
  TempDir content;
  std::vector<std::string> log;
  Engine engine;

  void SetUp() override {
    // The temporary stream closes at the end of this statement, so the table is complete on disk
    // before the scene starts.
    std::ofstream(std::filesystem::path(content.path) / "LocalizationData.json") << kTable;
    previousRoot = platform::Resources::Root();
    platform::Resources::SetRoot(content.path);
    platform::Log::SetCapture(&log);
    engine.SetBuildList({{"menu", BuildMenu}, {"run", BuildRun}});
    engine.StartScene("menu");
  }
  // Runs before the members are destroyed, so the log capture is detached while the vector still
  // exists and the root is restored before the temporary folder goes.
  void TearDown() override {
    platform::Log::SetCapture(nullptr);
    platform::Resources::SetRoot(previousRoot);
  }

  // The name must belong to an existing object, shown or hidden, because FindObject gives null for
  // an unknown one.
  std::string Shown(const std::string& name) const {
    return engine.FindObject(name)->GetComponent<platform::Text>()->text;
  }
  // A failed ASSERT here leaves Pick alone; the calling test is marked as failed but carries on.
  void Pick(int index) { ASSERT_TRUE(platform::PickDropdownNamed(engine, "LanguageDropdown", index)); }
};

TEST_F(Localization, AFreshStartShowsEnglishAndAPickSwitchesEveryEnabledLabelAtOnce) {
  EXPECT_EQ(Shown("PlayLabel"), "Play");
  EXPECT_EQ(Shown("BackLabel"), "Back");
  EXPECT_EQ(LocalizationManager::instance->currentLanguage, 0);

  Pick(1);
  EXPECT_EQ(Shown("PlayLabel"), "Jouer");
  EXPECT_EQ(Shown("BackLabel"), "Retour");
  Pick(4);
  EXPECT_EQ(Shown("PlayLabel"), "Spielen");
  EXPECT_EQ(Shown("BackLabel"), "Zurück");
}

TEST_F(Localization, AHiddenLabelCatchesUpWhenItsPanelIsShownAndStopsListeningWhenHidden) {
  Pick(2);
  // Counted relative to now, since the number depends on how many labels the scene has on show.
  const size_t listening = LocalizationManager::onLanguageChange.Count();
  engine.FindObject("HiddenPanel")->SetActive(true);
  // No frame runs in between: being enabled is enough for the label to fetch the Spanish text.
  EXPECT_EQ(Shown("HiddenBack"), "Atrás");
  EXPECT_EQ(LocalizationManager::onLanguageChange.Count(), listening + 1);
  engine.FindObject("HiddenPanel")->SetActive(false);
  EXPECT_EQ(LocalizationManager::onLanguageChange.Count(), listening);
  Pick(1);
  EXPECT_EQ(Shown("HiddenBack"), "Atrás") << "a disabled label is not told";
  engine.FindObject("HiddenPanel")->SetActive(true);
  EXPECT_EQ(Shown("HiddenBack"), "Retour");
}

// The game may point a label at another entry, even one on a hidden panel
// that has not woken yet: it shows that entry's translation, or the English
// given when the entry has none in the language.
TEST_F(Localization, ARetargetedLabelShowsItsNewEntryShownOrHidden) {
  Pick(1);
  auto* back = engine.FindObject("BackLabel")->GetComponent<LocalizedText>();
  back->Retarget("menu.play", "Play");
  EXPECT_EQ(Shown("BackLabel"), "Jouer");
  Pick(3);
  // Index 3 is Italian, where menu.play is an empty text. The language change by itself leaves a
  // label as it was; Retarget instead falls back to the English passed to it, so Jouer gives way
  // to Play.
  back->Retarget("menu.play", "Play");
  EXPECT_EQ(Shown("BackLabel"), "Play") << "Italian has none";
  Object& panel = engine.CreateObject("LaterPanel");
  // Hidden before the label is added, so Retarget reaches a label that has not yet been on show;
  // its new key must be remembered until the panel opens.
  panel.SetActive(false);
  Label(engine, &panel, "Later", "Back", "menu.back");
  engine.FindObject("Later")->GetComponent<LocalizedText>()->Retarget("menu.back", "Back");
  panel.SetActive(true);
  EXPECT_EQ(Shown("Later"), "Indietro");
}

TEST_F(Localization, AMissingKeyOrTranslationKeepsWhatTheLabelShows) {
  // French comes first so that the kept text differs from both the English and the authored one.
  Pick(1);
  Pick(3);  // Italian: "menu.play" has no text
  EXPECT_EQ(Shown("PlayLabel"), "Jouer") << "the label keeps what it showed before";
  EXPECT_EQ(Shown("BackLabel"), "Indietro");
  for (int language : {1, 2, 4, 0}) {
    Pick(language);
    EXPECT_EQ(Shown("UnknownLabel"), "Authored");
    // English is shown from the menu's start and looked up again at the last pick; for 1, 2 and 4
    // the single value has nothing at that index, so the label stays as it is.
    EXPECT_EQ(Shown("ShortLabel"), "Only English") << "an entry with one text has nothing beyond English";
  }
  EXPECT_EQ(LocalizationManager::instance->GetLocalizedData("short"), "Only English");
  Pick(1);
  EXPECT_EQ(LocalizationManager::instance->GetLocalizedData("short"), "");
}

TEST_F(Localization, AnEntryBeyondTheFiveLanguagesChangesNothingButRefreshesTheLabels) {
  Pick(4);
  platform::Text& play = *engine.FindObject("PlayLabel")->GetComponent<platform::Text>();
  // The scribble proves the refresh: had the pick of entry 5 told nobody, it would still be there.
  play.text = "scribbled";
  Pick(5);
  EXPECT_EQ(LocalizationManager::instance->currentLanguage, 4);
  EXPECT_EQ(play.text, "Spielen") << "told again, in the language that stayed";
}

TEST_F(Localization, ReloadingTheMenuStartsInEnglishAndARunWithoutAManagerKeepsTheMenusLanguage) {
  Pick(4);
  engine.LoadScene("run");
  engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(LocalizationManager::instance) << "the manager went with its scene";
  // The language and its texts outlast the manager, so the new label finds the German although the
  // instance is empty.
  EXPECT_EQ(Shown("RunBack"), "Zurück") << "what it knew stays for labels built meanwhile";

  engine.LoadScene("menu");
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(LocalizationManager::instance->currentLanguage, 0);
  EXPECT_EQ(Shown("BackLabel"), "Back");
  EXPECT_EQ(engine.FindObject("LanguageDropdown")->GetComponent<platform::Dropdown>()->Value(), 0);
}

TEST(LocalizationData, ItemsWithMistakesAreLeftOutAndTheFirstOfTwoKeysStays) {
  std::vector<std::string> errors;
  // Item by item: the first is kept, the second has no key, the third is dropped whole because 2
  // is a number, the fourth repeats a, and the fifth is reported for its stray field yet kept.
  // That makes two items and four messages, and the messages count items from 0.
  const LocalizationData data = ParseLocalizationData(R"({"localizationItems": [
      {"key": "a", "values": ["A", "A fr"]},
      {"values": ["no key"]},
      {"key": "b", "values": ["B", 2]},
      {"key": "a", "values": ["second A"]},
      {"key": "c", "values": ["C"], "note": "stray"}
    ]})",
                                                      "table.json", errors);
  ASSERT_EQ(data.localizationItems.size(), 2u);
  EXPECT_EQ(data.localizationItems[0].key, "a");
  EXPECT_EQ(data.localizationItems[0].values[0], "A");
  EXPECT_EQ(data.localizationItems[1].key, "c");
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0], "table.json: localizationItems[1]: needs a non-empty text 'key'");
  EXPECT_EQ(errors[1], "table.json: localizationItems[2]: 'b': every value must be a text");
  EXPECT_EQ(errors[2],
            "table.json: localizationItems[3]: key 'a' is already in the table; this copy is ignored");
  EXPECT_EQ(errors[3], "table.json: localizationItems[4]: unknown field 'note'");

  errors.clear();
  EXPECT_TRUE(ParseLocalizationData("{not json", "table.json", errors).localizationItems.empty());
  EXPECT_EQ(errors, (std::vector<std::string>{"table.json: not valid JSON"}));
}

}  // namespace
