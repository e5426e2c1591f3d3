#include "app/App.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "app/EventPrinter.h"
#include "app/PlayerData.h"
#include "app/ScriptedInput.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "scenes/BuildList.h"
#include "scenes/GameplayScene.h"
#include "shell/DatabaseManager.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Floats are printed by their shortest exact decimal form (0.8, not 0.800000011920929).
double ShortestDouble(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  if (ec == std::errc()) std::from_chars(text, end, widened);
  return widened;
}

}  // namespace

int RunGame(const AppOptions& options) {
  std::string error;
  PlayerData data = OpenPlayerData(options.dataDir, error);
  if (!data.prefs) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 1;
  }

  bool headless = options.headless;
  if (!headless) {
    // The window arrives with the front end; until then every run is headless.
    platform::Log::Info(HasDisplay() ? "no window front end in this build: running headless"
                                     : "no display found: running headless");
    headless = true;
  }

  ScriptedInput script;
  if (!options.inputFile.empty() && !script.LoadFile(options.inputFile, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 2;
  }

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  platform::Engine engine;
  engine.SetPrefStore(std::move(data.prefs));
  engine.SetBuildList(GameBuildList());
  EventPrinter events(engine, stdout);
  if (!engine.StartScene(0)) return 1;
  if (options.PlaysARun()) {
    // The choice goes through the progress store, as the menus would leave it.
    DatabaseManager& db = *DatabaseManager::instance;
    db.SetCurrentMode(options.mode.value_or(0));
    db.SetCurrentLevel(options.level.value_or(0));
    db.SetCurrentVehicle(options.vehicle.value_or(0));
    if (!engine.StartScene(kGameplaySceneName)) return 1;
  }

  // Headless frames have a fixed length; --seconds counts frames, so a paused
  // game (time scale 0) still ends on time.
  const double frameSeconds = 1.0 / options.fps;
  uint64_t frameLimit = UINT64_MAX;
  if (options.seconds)
    frameLimit = static_cast<uint64_t>(std::ceil(*options.seconds * options.fps - 1e-9));
  while (engine.time.frameCount < frameLimit && !engine.QuitRequested() && !stopRequested) {
    script.Apply(engine, engine.time.frameCount);
    engine.RunFrame(frameSeconds);
  }
  events.PrintResult();
  return 0;
}

int RunPrefsDump(const AppOptions& options) {
  std::string error;
  PlayerData data = OpenPlayerData(options.dataDir, error);
  if (!data.prefs) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 1;
  }
  nlohmann::json dump = nlohmann::json::object();
  for (const platform::PrefStore::Entry& entry : data.prefs->All()) {
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, float>) dump[entry.key] = ShortestDouble(value);
          else dump[entry.key] = value;
        },
        entry.value);
  }
  std::printf("%s\n", dump.dump().c_str());
  return 0;
}
