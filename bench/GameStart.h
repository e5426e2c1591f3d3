#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "gameplay/Autopilot.h"
#include "platform/core/Engine.h"
#include "scenes/BuildList.h"
#include "scenes/GameplayScene.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"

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

// The game as `velmora --headless --autopilot --mode 1 --level 0` runs it.
struct CityRun {
  platform::Engine engine;
  bool complete = false;
  long events = 0;  // game events told so far
  int listener = 0;

  // On `store` when given (else the engine's in-memory one).
  explicit CityRun(std::unique_ptr<platform::PrefStore> store = nullptr) {
    if (store) engine.SetPrefStore(std::move(store));
    listener = GameEvents::AddDetailsListener([this](std::string_view event, const GameEvents::Details&) {
      ++events;
      if (event == "MissionComplete") complete = true;
    });
    engine.device.visualsSkipped = true;  // as headless runs do
    StartCityLevel(engine);
    engine.CreateObject("Autopilot").AddComponent<Autopilot>();
  }
  ~CityRun() { GameEvents::RemoveListener(listener); }
};
