#pragma once

#include "platform/core/Engine.h"
#include "scenes/BuildList.h"
#include "scenes/GameplayScene.h"
#include "shell/DatabaseManager.h"

// Opens a city level as `velmora --headless --mode 1 --level L` does: the boot
// scene, the choice stored through the progress store, then the gameplay scene.
// The engine's store is its default in-memory one.
inline void StartCityLevel(platform::Engine& engine, int level = 0) {
  engine.SetBuildList(GameBuildList());
  engine.StartScene(0);
  DatabaseManager& db = *DatabaseManager::instance;
  db.SetCurrentMode(1);
  db.SetCurrentLevel(level);
  db.SetCurrentVehicle(0);
  engine.StartScene(kGameplaySceneName);
}
