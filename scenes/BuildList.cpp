#include "scenes/BuildList.h"

#include "scenes/BootScene.h"

std::vector<platform::SceneDef> GameBuildList() {
  return {
      {"boot", BuildBootScene},
  };
}
