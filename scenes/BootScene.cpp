#include "scenes/BootScene.h"

#include "platform/core/Engine.h"
#include "ads/NetworkAAdapter.h"
#include "ads/RewardedAdsController.h"
#include "scenes/DeploySettings.h"
#include "scenes/SoundLibrary.h"
#include "shell/DatabaseManager.h"
#include "shell/Settings.h"

void BuildBootScene(platform::Engine& engine) {
  platform::Object& store = engine.CreateObject("DatabaseManager");
  auto* database = store.AddComponent<DatabaseManager>();
  database->moreGamesURL = DeploySettings::Current().moreGamesURL;
  database->privacyPolicyURL = DeploySettings::Current().privacyPolicyURL;
  CreateSoundManager(engine);
  engine.CreateObject("NetworkAAdapter").AddComponent<NetworkAAdapter>();
  engine.CreateObject("RewardedAdsController").AddComponent<RewardedAdsController>();
  engine.device.applicationIdentifier = DeploySettings::Current().appIdentifier;
  // The steering flags live only in memory: every start takes the stored
  // choice, so a run begun before the settings panel was ever opened follows it.
  Settings::ApplyStoredSteeringScheme(engine.Prefs());
}
