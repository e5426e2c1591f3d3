/*
 * Creates the service objects and copies the deployment settings into them. The store and the
 * sound manager come first, then the ad services, whose order matters among themselves. Settings
 * are read from DeploySettings::Current() once, at this point, so an override has to be loaded
 * before the scene is built.
 */
#include "scenes/BootScene.h"

#include "ads/AdsIds_Kest.h"
#include "ads/CheckInternetPing_Kest.h"
#include "ads/Data_Kest.h"
#include "ads/NetworkAAdapter.h"
#include "ads/NetworkCAdapter.h"
#include "ads/RewardedAdsController.h"
#include "platform/core/Engine.h"
#include "scenes/DeploySettings.h"
#include "scenes/SoundLibrary.h"
#include "shell/DatabaseManager.h"

namespace {

// The ad configuration holder wakes before the adapters: it is created first.
void CreateAdServices(platform::Engine& engine, const DeploySettings& deploy) {
  // The fields are filled as soon as the component exists and before the adapters are created, so
  // an adapter that looks them up while it is being added already finds the deployed values.
  auto* ids = engine.CreateObject("AdsIds_Kest").AddComponent<AdsIds_Kest>();
  ids->bannerPosition = deploy.bannerPosition;
  ids->bannerSize = deploy.bannerSize;
  ids->adAppId = deploy.adAppId;
  ids->networkABannerId = deploy.networkABannerId;
  ids->networkAInterstitialId = deploy.networkAInterstitialId;
  ids->networkARewardedId = deploy.networkARewardedId;
  ids->networkANativeId = deploy.networkANativeId;
  ids->networkATestDeviceId = deploy.networkATestDeviceId;
  ids->networkCSdkKey = deploy.networkCSdkKey;
  ids->videoAdsId = deploy.videoAdsId;
  engine.CreateObject("NetworkAAdapter").AddComponent<NetworkAAdapter>();
  engine.CreateObject("NetworkCAdapter").AddComponent<NetworkCAdapter>();
  engine.CreateObject("RewardedAdsController").AddComponent<RewardedAdsController>();
  engine.CreateObject("Data_Kest").AddComponent<Data_Kest>();  // after the front it listens to
  engine.CreateObject("CheckInternetPing_Kest").AddComponent<CheckInternetPing_Kest>()->pingAddress =
      deploy.pingAddress;
}

}  // namespace

void BuildBootScene(platform::Engine& engine) {
  // The first call to Current() also reads deploy.json; when that fails the reference still leads
  // to usable default settings.
  const DeploySettings& deploy = DeploySettings::Current();
  platform::Object& store = engine.CreateObject("DatabaseManager");
  auto* database = store.AddComponent<DatabaseManager>();
  database->moreGamesURL = deploy.moreGamesURL;
  database->privacyPolicyURL = deploy.privacyPolicyURL;
  CreateSoundManager(engine);
  CreateAdServices(engine, deploy);
  engine.device.applicationIdentifier = deploy.appIdentifier;
}
