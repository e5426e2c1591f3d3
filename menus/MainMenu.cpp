/*
 * Runs the main menu: prepares stored settings at start, switches panels on button taps, and pays
 * daily prizes. Start fills in missing preferences before it applies sound and quality from them.
 * The button methods mostly toggle panels and end with the click sound. While enabled, the menu
 * also listens for daily-reward claims and credits the prize.
 */
#include "menus/MainMenu.h"

#include <string>

#include "ads/AdConsent.h"
#include "ads/NetworkAAdapter.h"
#include "menus/DailyPrizes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/device/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"
#include "shell/PrefKeys.h"
#include "shell/Settings.h"
#include "shell/SoundManager.h"

using platform::SetActive;

namespace {

void Click() { SoundManager::Play(&SoundManager::buttonClickClip); }

}  // namespace

void MainMenu::Start() {
  platform::Engine& engine = GetEngine();
  platform::PrefStore& prefs = engine.Prefs();
  engine.time.timeScale = 1.0f;  // a run may have left its pause on
  SetActive(policyPanel, !prefs.HasKey(PrefKeys::PrivacyPolicy));

  {
    // The batch ends with this block, before the stored values are read and applied below.
    platform::PrefBatch firstRun(prefs);
    // Tests for the key, not the value, so a player's own 0 for the sound is not overwritten with
    // 1.
    if (!prefs.HasKey(PrefKeys::Sound)) prefs.SetFloat(PrefKeys::Sound, 1.0f);
    if (!prefs.HasKey(PrefKeys::Controls)) prefs.SetInt(PrefKeys::Controls, 0);
    if (!prefs.HasKey(PrefKeys::QualityLevel)) prefs.SetInt(PrefKeys::QualityLevel, 3);
  }

  if (platform::Text* text = coinsText.Get())
    text->text = std::to_string(DatabaseManager::instance->GetCoins());
  platform::AudioSystem::Of(engine).masterVolume = StoredSound(prefs);
  const int quality = prefs.GetInt(PrefKeys::QualityLevel);
  // A refused level is logged only when quality is not pinned; with a pinned one the refusal is no
  // error. Either way the device's current level remains.
  if (!engine.device.SetQualityLevel(quality) && !engine.device.qualityPinned)
    platform::Log::Error("stored quality level " + std::to_string(quality) +
                         " has no graphics preset; keeping preset " +
                         std::to_string(engine.device.qualityLevel));
  RemoveBanner();
}

// The menu's one call into the ads: no banner is shown here.
void MainMenu::RemoveBanner() {
  // The adapter may not exist, in which case there is no banner to remove.
  if (NetworkAAdapter* banner = NetworkAAdapter::instance.Get()) banner->DestroyBanner();
}

void MainMenu::Play() {
  SetActive(modePanel, true);
  SetActive(mainPanel, false);
  Click();
}

// Goes to the vehicles without touching the stored mode, unlike SelectMode.
void MainMenu::OpenBikesPanel() {
  SetActive(modePanel, false);
  SetActive(vehicleSelectionPanel, true);
  Click();
}

void MainMenu::SelectMode(int i) {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the mode is not kept");
  // Level selection works from the stored mode, where 1 is city, so it is set before the panels
  // move on.
  DatabaseManager::instance->SetCurrentMode(i);
  SetActive(vehicleSelectionPanel, true);
  SetActive(modePanel, false);
  Click();
}

void MainMenu::BackFromModeSelection() {
  SetActive(modePanel, false);
  SetActive(mainPanel, true);
  Click();
}

void MainMenu::OpenStore() {
  SetActive(storePanel, true);
  Click();
}

void MainMenu::OpenSettings() {
  SetActive(settingsPanel, true);
  Click();
}

void MainMenu::CloseSettings() {
  SetActive(settingsPanel, false);
  Click();
}

// Builds an Android market address from the package name, which opens the app's page in the store.
std::string MainMenu::StoreLinkFor(const std::string& applicationIdentifier) {
  return "market://details?id=" + applicationIdentifier;
}

void MainMenu::RateUs() {
  GetEngine().device.OpenURL(StoreLinkFor(GetEngine().device.applicationIdentifier));
  Click();
}

void MainMenu::MoreGame() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: no address to open");
  GetEngine().device.OpenURL(DatabaseManager::instance->moreGamesURL);
  Click();
}

void MainMenu::OpenPrivacyPolicy() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: no address to open");
  GetEngine().device.OpenURL(DatabaseManager::instance->privacyPolicyURL);
  Click();
}

void MainMenu::Quit() { SetActive(quitPanel, true); }
void MainMenu::QuitYes() { GetEngine().RequestQuit(); }
void MainMenu::QuitNo() { SetActive(quitPanel, false); }

void MainMenu::AcceptPolicy() {
  SetActive(policyPanel, false);
  // Start checks only that this key exists, so storing it is what keeps the policy panel from
  // showing again.
  GetEngine().Prefs().SetInt(PrefKeys::PrivacyPolicy, 1);
  AdConsent::Of(GetEngine()).Accepted();  // the networks start now, not before
}

// Nothing is stored, so the policy panel is shown again at the next start.
void MainMenu::DeclinePolicy() { GetEngine().RequestQuit(); }

void MainMenu::OnEnable() {
  // The listener is registered with the class, not with one object, so it captures a Ref and does
  // nothing once this menu is gone.
  platform::Ref<MainMenu> self = this;
  dailyListener_ = platform::DailyRewards::AddClaimListener([self](int day) {
    if (MainMenu* menu = self.Get()) menu->OnClaimPrizeDailyRewards(day);
  });
}

void MainMenu::OnDisable() {
  // Pairs with OnEnable. Without the removal, each re-enabling would add another listener and one
  // claim would be paid several times.
  platform::DailyRewards::RemoveClaimListener(dailyListener_);
  dailyListener_ = 0;
}

// Pays the claim itself; the bonus for the video is paid separately by DailyRewardOffer.
void MainMenu::OnClaimPrizeDailyRewards(int day) {
  const DailyPrizes::Prize prize = DailyPrizes::OfDay(day);
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the prize is not paid");
  DatabaseManager& db = *DatabaseManager::instance;
  // A prize is coins or a vehicle. Day 3 has 0 coins and falls through to vehicle 7; a day outside
  // 1 to 7 has 0 coins and vehicle -1, so nothing is given.
  if (prize.coins > 0) {
    db.AddCoins(prize.coins);
    if (platform::Text* text = coinsText.Get()) text->text = std::to_string(db.GetCoins());
  } else if (prize.vehicle >= 0) {
    db.SetVehicle(prize.vehicle);
  }
}
