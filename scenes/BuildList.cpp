/*
 * Pairs scene names with their builders; a row's position is its build index, here 0 for the
 * splash to 4, so inserting a row shifts those below.
 */
#include "scenes/BuildList.h"

#include "scenes/GameplayScene.h"
#include "scenes/HomeScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TestScenes.h"
#include "shell/SceneNames.h"

std::vector<platform::SceneDef> GameBuildList() {
  return {
      {SceneNames::kSplash, BuildSplashScene},
      {SceneNames::kMenu, BuildHomeScene},
      platform::SceneDef::InParts(SceneNames::kGameplay, GameplaySceneSteps),
      // The test screens, outside the game's flow.
      {kAdsTestSceneName, BuildAdsTestScene},
      {kGamePlayTestSceneName, BuildGamePlayTestScene},
  };
}
