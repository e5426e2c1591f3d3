#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

// The front door: the controller of the menu scene "home". Every visit to the
// menu prepares the app (time scale, first-run settings, volume, graphics
// quality, no banner), asks a first-time player to accept the privacy policy,
// shows the balance, and switches between the menu's panels. It also opens the
// app's store page, the more-games page and the privacy policy, and quits.
class MainMenu : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::Object>;

  ObjectRef policyPanel;
  ObjectRef mainPanel;
  ObjectRef modePanel;
  ObjectRef vehicleSelectionPanel;
  ObjectRef storePanel;  // the coin store, opened over this screen
  ObjectRef settingsPanel;
  ObjectRef quitPanel;
  platform::Ref<platform::Text> coinsText;

  void Start() override;
  // While the menu is active it listens for daily-prize claims.
  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void OpenBikesPanel();
  void SelectMode(int i);
  void BackFromModeSelection();
  void OpenStore();
  void OpenSettings();
  void CloseSettings();
  void RateUs();
  void MoreGame();
  void OpenPrivacyPolicy();
  void Quit();
  void QuitYes();
  void QuitNo();
  void AcceptPolicy();
  void DeclinePolicy();
  // A daily prize was claimed: pays that day's prize.
  void OnClaimPrizeDailyRewards(int day);

  // The platform store's details link of an application ("market://details?id=...").
  static std::string StoreLinkFor(const std::string& applicationIdentifier);

 private:
  void RemoveBanner();
  int dailyListener_ = 0;
};
