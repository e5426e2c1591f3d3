#include "scenes/BootScene.h"

#include "platform/core/Engine.h"
#include "ads/NetworkAAdapter.h"
#include "ads/RewardedAdsController.h"
#include "scenes/DeploySettings.h"
#include "scenes/SoundLibrary.h"
#include "shell/DatabaseManager.h"

void BuildBootScene(platform::Engine& engine) {
  platform::Object& store = engine.CreateObject("DatabaseManager");
  auto* database = store.AddComponent<DatabaseManager>();
  database->moreGamesURL = DeploySettings::Current().moreGamesURL;
  database->privacyPolicyURL = DeploySettings::Current().privacyPolicyURL;
  CreateSoundManager(engine);
  engine.CreateObject("NetworkAAdapter").AddComponent<NetworkAAdapter>();
  engine.CreateObject("RewardedAdsController").AddComponent<RewardedAdsController>();
  engine.device.applicationIdentifier = DeploySettings::Current().appIdentifier;
}
