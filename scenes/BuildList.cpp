#include "scenes/BuildList.h"

#include "scenes/BootScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/HomeScene.h"

std::vector<platform::SceneDef> GameBuildList() {
  return {
      {"boot", BuildBootScene},
      {"home", BuildHomeScene},
      {kGameplaySceneName, BuildGameplayScene},
  };
}
