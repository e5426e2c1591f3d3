/*
 * Starts the main menu over different stored settings and checks what Start applies and what each
 * button does. StartMenu wires the panels and runs one frame, so a test must set preferences and
 * device values before calling it. Afterwards the tests call the button handlers directly and read
 * the panels, the stored keys and the engine's state. Addresses the menu opens are collected in a
 * list instead of leaving the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "ads/NetworkAAdapter.h"
#include "menus/MainMenu.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"
#include "shell/PrefKeys.h"

namespace {

struct MainMenuTest : MenuFixture {
  MainMenu* menu = nullptr;
  std::vector<std::string> opened;

  // A menu scene's start: the panels as the scene leaves them, then Start.
  void StartMenu() {
    // Set before the menu exists, so a page it asks for ends up in the list, in order.
    engine.device.urlOpener = [this](const std::string& address) { opened.push_back(address); };
    platform::Object& o = engine.CreateObject("MainMenu");
    menu = o.AddComponent<MainMenu>();
    menu->policyPanel = &Thing("PolicyPanel");
    menu->mainPanel = &Thing("MainPanel", true);
    menu->modePanel = &Thing("ModePanel");
    menu->vehicleSelectionPanel = &Thing("VehicleSelectionPanel");
    menu->settingsPanel = &Thing("SettingsPanel");
    menu->quitPanel = &Thing("QuitPanel");
    menu->coinsText = &Label("CoinsText");
    // The first frame runs Start, which reads the references above, so they have to be set by now.
    Frame();
  }
  platform::PrefStore& Prefs() { return engine.Prefs(); }
};

TEST_F(MainMenuTest, AFirstLaunchAsksForConsentAndWritesTheFirstRunSettings) {
  // Differs from the first-run preset 3, so the later check proves that the menu changed the
  // device.
  engine.device.qualityLevel = 1;
  // The adapter has to exist before the menu starts, because Start asks it to remove the banner.
  engine.CreateObject("NetworkAAdapter").AddComponent<NetworkAAdapter>();
  StartMenu();
  EXPECT_TRUE(menu->policyPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(Prefs().GetFloat(PrefKeys::Sound), 1.0f);
  EXPECT_EQ(Prefs().GetInt(PrefKeys::Controls), 0);
  EXPECT_EQ(Prefs().GetInt(PrefKeys::QualityLevel), 3);
  EXPECT_FLOAT_EQ(platform::AudioSystem::Of(engine).masterVolume, 1.0f);
  EXPECT_EQ(engine.device.qualityLevel, 3);
  EXPECT_EQ(menu->coinsText->text, "0");
  EXPECT_EQ(NetworkAAdapter::instance->bannerRemovals, 1) << "no banner in the menu";
  // Showing the question stores nothing. The key appears only once the policy is accepted, so
  // leaving without an answer means being asked again.
  EXPECT_FALSE(Prefs().HasKey(PrefKeys::PrivacyPolicy));

  menu->AcceptPolicy();
  EXPECT_FALSE(menu->policyPanel->ActiveSelf());
  EXPECT_EQ(Prefs().GetInt(PrefKeys::PrivacyPolicy), 1);
}

TEST_F(MainMenuTest, ALaterLaunchKeepsTheStoredSettingsAndSkipsConsent) {
  Prefs().SetInt(PrefKeys::PrivacyPolicy, 0);  // only its presence counts
  Prefs().SetFloat(PrefKeys::Sound, 0.25f);
  Prefs().SetInt(PrefKeys::Controls, 2);
  Prefs().SetInt(PrefKeys::QualityLevel, 1);
  db->AddCoins(1234);
  engine.time.timeScale = 0.0f;  // left by a paused run
  StartMenu();
  EXPECT_FALSE(menu->policyPanel->ActiveSelf());
  // Without this reset, a run left while paused would leave the menu's scaled time standing still.
  EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);
  EXPECT_FLOAT_EQ(Prefs().GetFloat(PrefKeys::Sound), 0.25f);
  EXPECT_EQ(Prefs().GetInt(PrefKeys::Controls), 2);
  EXPECT_FLOAT_EQ(platform::AudioSystem::Of(engine).masterVolume, 0.25f);
  EXPECT_EQ(engine.device.qualityLevel, 1);
  EXPECT_EQ(menu->coinsText->text, "1234");
}

// Declining must leave no key at all: a stored 0 would count as consent on the next launch, since
// only the key's presence is read.
TEST_F(MainMenuTest, DecliningQuitsAndStoresNoConsent) {
  StartMenu();
  menu->DeclinePolicy();
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_FALSE(Prefs().HasKey(PrefKeys::PrivacyPolicy));
}

// Stored values no panel would write: the menu still starts, nothing is blank.
TEST(MainMenuStart, OutOfRangeStoredSettingsKeepTheGameUsable) {
  struct Case {
    int quality;
    float sound;
    int expectedPreset;
    float expectedVolume;
  };
  // Presets 0, 7 and -3 are all unknown, so the device stays at 2, its level in a fresh engine.
  // Volume is held between 0 and 1: 5 becomes 1 and -1 becomes 0. NaN, which a plain clamp may let
  // through, becomes full volume.
  const Case cases[] = {
      {0, 5.0f, 2, 1.0f}, {7, -1.0f, 2, 0.0f}, {-3, std::numeric_limits<float>::quiet_NaN(), 2, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    // Each case gets its own engine, so settings from one case can't reach the next.
    platform::Engine fresh;
    fresh.Prefs().SetInt(PrefKeys::QualityLevel, c.quality);
    fresh.Prefs().SetFloat(PrefKeys::Sound, c.sound);
    fresh.CreateObject("DatabaseManager").AddComponent<DatabaseManager>();
    auto* m = fresh.CreateObject("MainMenu").AddComponent<MainMenu>();
    // Only the main panel is wired, so this start also runs without a policy panel or a coins
    // label.
    m->mainPanel = &fresh.CreateObject("MainPanel");
    fresh.RunFrame(1.0 / 60.0);
    EXPECT_EQ(fresh.device.qualityLevel, c.expectedPreset) << "an unknown preset changes nothing";
    EXPECT_FLOAT_EQ(platform::AudioSystem::Of(fresh).masterVolume, c.expectedVolume);
    EXPECT_TRUE(m->mainPanel->ActiveSelf());
  }
}

TEST_F(MainMenuTest, APinnedQualityOutlastsTheStoredOne) {
  engine.device.qualityLevel = 1;
  // On a first launch the menu would otherwise raise the device to preset 3. A pinned device keeps
  // its own level.
  engine.device.qualityPinned = true;
  StartMenu();
  EXPECT_EQ(engine.device.qualityLevel, 1);
}

TEST_F(MainMenuTest, PanelsSwitchAndModeIsStoredOnlyByTheModeChoice) {
  StartMenu();
  menu->Play();
  EXPECT_TRUE(menu->modePanel->ActiveSelf());
  EXPECT_FALSE(menu->mainPanel->ActiveSelf());
  menu->BackFromModeSelection();
  EXPECT_TRUE(menu->mainPanel->ActiveSelf());
  EXPECT_FALSE(menu->modePanel->ActiveSelf());

  // A mode is stored beforehand so that the garage, which is opened without choosing one, can be
  // seen to leave it alone.
  db->SetCurrentMode(2);
  menu->Play();
  menu->OpenBikesPanel();
  EXPECT_TRUE(menu->vehicleSelectionPanel->ActiveSelf());
  EXPECT_EQ(db->GetCurrentMode(), 2) << "the garage keeps the last mode";

  // Puts the panels back by hand as Play would leave them, without adding a click to the count
  // below.
  menu->vehicleSelectionPanel->SetActive(false);
  menu->modePanel->SetActive(true);
  menu->SelectMode(1);
  EXPECT_EQ(db->GetCurrentMode(), 1);
  EXPECT_EQ(Prefs().GetInt(PrefKeys::Mode), 1);
  EXPECT_TRUE(menu->vehicleSelectionPanel->ActiveSelf());
  EXPECT_FALSE(menu->modePanel->ActiveSelf());
  // Five handlers have run so far: Play, BackFromModeSelection, Play, OpenBikesPanel and
  // SelectMode, with one click each.
  EXPECT_EQ(Played("button_click"), 5);

  menu->OpenSettings();
  EXPECT_TRUE(menu->settingsPanel->ActiveSelf());
  menu->CloseSettings();
  EXPECT_FALSE(menu->settingsPanel->ActiveSelf());
  menu->OpenStore();  // no store yet: nothing opens, nothing breaks
}

TEST_F(MainMenuTest, OutsidePagesGoToThePlatformAndQuitAsksFirst) {
  // The identifier becomes the id in the store address. The other two addresses come from the
  // fixture's DatabaseManager.
  engine.device.applicationIdentifier = "com.velmora.parking";
  StartMenu();
  menu->RateUs();
  menu->MoreGame();
  menu->OpenPrivacyPolicy();
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.velmora.parking",
                                              "https://example.test/more", "https://example.test/privacy"}));
  // Quit only opens the question. The request to leave the game waits for QuitYes.
  menu->Quit();
  EXPECT_TRUE(menu->quitPanel->ActiveSelf());
  menu->QuitNo();
  EXPECT_FALSE(menu->quitPanel->ActiveSelf());
  EXPECT_FALSE(engine.QuitRequested());
  menu->QuitYes();
  EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
