#include "app/App.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/WindowStack.h"
#include "gameplay/Autopilot.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelThumbnailView.h"
#include "gameplay/Traffic.h"
#include "platform/core/Engine.h"
#include "platform/core/StdCompat.h"
#include "platform/device/Log.h"
#include "scenes/BuildList.h"
#include "scenes/DeploySettings.h"
#include "scenes/GameplayScene.h"
#include "scenes/PlatformServices.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"
#include "shell/LessonRequest.h"
#include "shell/Settings.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnStopSignal(int) { stopRequested = 1; }

// Floats are printed by their shortest exact decimal form (0.8, not 0.800000011920929).
double ShortestDouble(float value) {
  char text[32];
  auto [end, ec] = platform::compat::ToChars(text, text + sizeof text, value);
  double widened = value;
  if (ec == std::errc()) platform::compat::FromChars(text, end, widened);
  return widened;
}

// The player's data, the command line's files and the engine with its
// services, before any scene; 0, or the exit code to end with.
int SetUpGame(GameSession& session, const WindowStack* window) {
  const AppOptions& options = session.options;
  std::string error;
  session.data = OpenPlayerData(options.dataDir, error);
  if (!session.data.prefs) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 1;
  }

  session.headless = options.headless || !window;
  if (!options.headless && (!window || !window->displayAvailable())) {
    // Without a window there is nothing to save or time: say so rather than
    // end "successfully" with no picture and no figures.
    if (!options.screenshot.empty() || options.benchFrames) {
      std::fprintf(stderr, "velmora: %s needs a window, and %s\n",
                   options.benchFrames ? "--bench-frames" : "--screenshot",
                   window ? "no display was found" : "this binary opens none");
      return 2;
    }
    if (window) platform::Log::Info("no display found: running headless");
    session.headless = true;
  }

  if (!options.inputFile.empty() && !session.script.LoadFile(options.inputFile, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 2;
  }

  if (!options.deployFile.empty() && !DeploySettings::LoadOverride(options.deployFile)) {
    std::fprintf(stderr, "velmora: cannot use deployment settings %s (see the log)\n",
                 options.deployFile.c_str());
    return 2;
  }

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  platform::Engine& engine = session.engine;
  engine.SetPrefStore(std::move(session.data.prefs));
  // The steering flags live only in memory: every launch takes the stored
  // choice, so a run begun before the settings panel was ever opened follows it.
  Settings::ApplyStoredSteeringScheme(engine.Prefs());
  // So does the automatic render scale: the first run of a launch already plays at the player's choice.
  Settings::ApplyStoredAutoRenderScale(engine.Prefs(), engine.device);
  engine.SetBuildList(GameBuildList());
  session.events = std::make_unique<EventPrinter>(engine, stdout);
  engine.device.dataDirectory = session.data.directory;
  // Device settings first: scenes read them as they are built.
  // A preset asked for on the command line holds for the whole run, whatever
  // the game's own settings say.
  if (options.autoScale) {
    engine.device.autoRenderScale = *options.autoScale;
    engine.device.autoRenderScalePinned = true;
  }
  if (options.quality) {
    engine.device.qualityLevel = *options.quality;
    engine.device.qualityPinned = true;
  }
  // Nothing is drawn headless, so what only shows is left undone;
  // VELMORA_HEADLESS_VISUALS=1 does it all the same (to compare the runs).
  const char* visuals = std::getenv("VELMORA_HEADLESS_VISUALS");
  engine.device.visualsSkipped = session.headless && !(visuals && std::string_view(visuals) == "1");
  if (options.touchControls) engine.device.runningPlatform = platform::Device::Platform::Phone;
  if (options.now) engine.device.wallClock.Set(*options.now, engine.time.realtimeSinceStartup);
  // Every address the game opens is reported; only a window hands it on.
  engine.device.urlOpener = [window = session.headless ? nullptr : window](const std::string& address) {
    GameEvents::Emit("OpenURL", {{"address", address}});
    if (window) window->openURL(address);
  };

  if (options.traffic) Traffic::carsOverride = *options.traffic;
  ServiceOptions services;
  services.fixedFrames = session.headless || options.frames > 0;
  services.unattended = session.headless;
  services.dataDirectory = session.data.directory;
  // A run opened straight at a scene or a run skips the menus, the privacy
  // question included: a development path, whose networks start at once.
  services.skipsConsent = !options.scene.empty() || options.PlaysARun();
  // So does the keys card of a first run; nor does the built-in driver need it.
  GameManager::keysCardOnFirstRun = !services.skipsConsent && !options.autopilot;
  StartPlatformServices(engine, DeploySettings::Current(), services);

  session.frameSeconds = 1.0 / options.fps;
  if (options.seconds)
    session.frameLimit = static_cast<uint64_t>(std::ceil(*options.seconds * options.fps - 1e-9));
  if (options.frames) session.frameLimit = std::min(session.frameLimit, options.frames);
  return 0;
}

// The development aids a command line asks for, added to each gameplay scene.
void AddDebugHooks(GameSession& session) {
  platform::Engine& engine = session.engine;
  const AppOptions& options = session.options;
  if (options.autopilot)
    engine.onSceneStarted.push_back([&engine](const platform::SceneInfo& scene) {
      if (scene.name == kGameplaySceneName) engine.CreateObject("Autopilot").AddComponent<Autopilot>();
    });
  if (options.flyCamera)
    engine.onSceneStarted.push_back([&engine](const platform::SceneInfo& scene) {
      if (scene.name == kGameplaySceneName) AddFlyCamera(engine);
    });
  if (options.thumbnail)
    engine.onSceneStarted.push_back([&engine](const platform::SceneInfo& scene) {
      if (scene.name == kGameplaySceneName)
        engine.CreateObject("ThumbnailView").AddComponent<LevelThumbnailView>();
    });
}

}  // namespace

int StartScenes(GameSession& session) {
  platform::Engine& engine = session.engine;
  const AppOptions& options = session.options;
  if (!engine.StartScene(0)) return 1;
  if (!options.scene.empty()) {
    if (!engine.StartScene(options.scene)) return 2;
  } else if (options.PlaysARun()) {
    // The choice goes through the progress store, as the menus would leave it.
    DatabaseManager& db = *DatabaseManager::instance;
    db.anyLevelPlayable = true;  // a development path, like the menus it skips
    db.SetCurrentMode(options.mode.value_or(0));
    db.SetCurrentLevel(options.level.value_or(0));
    db.SetCurrentVehicle(options.vehicle.value_or(0));
    if (options.lesson) LessonRequest::Ask();
    if (!engine.StartScene(kGameplaySceneName)) return 1;
  }
  return 0;
}

bool StopRequested() { return stopRequested != 0; }

namespace {

// Frames of fixed length as fast as they go, until the limit or a quit.
int RunHeadlessLoop(GameSession& session) {
  if (const int code = StartScenes(session)) return code;
  platform::Engine& engine = session.engine;
  while (engine.time.frameCount < session.frameLimit && !engine.QuitRequested() && !StopRequested()) {
    session.script.Apply(engine, engine.time.frameCount);
    session.timings.FrameBegins();
    engine.RunFrame(session.frameSeconds);
    if (session.events->EndFrame()) session.timings.FramePrintedEvents();
    session.timings.FrameDrawn(engine);
  }
  session.events->PrintResult();
  session.timings.RunEnds();
  return 0;
}

}  // namespace

int AppMain(int argc, char** argv, const WindowStack* window) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "velmora: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  switch (parsed.options.command) {
    case AppOptions::Command::Help:
      std::printf("%s", UsageText().c_str());
      return 0;
    case AppOptions::Command::Version:
      std::printf("velmora %s\n", VELMORA_VERSION);
      return 0;
    case AppOptions::Command::PrefsDump:
      return RunPrefsDump(parsed.options);
    case AppOptions::Command::Play:
      return RunGame(parsed.options, window);
  }
  return 0;
}

int RunGame(const AppOptions& options, const WindowStack* window) {
  auto session = std::make_shared<GameSession>(options);
  if (const int code = SetUpGame(*session, window)) return code;
  AddDebugHooks(*session);
  if (session->headless) return RunHeadlessLoop(*session);
  return window->run(session);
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
          if constexpr (std::is_same_v<T, float>)
            dump[entry.key] = ShortestDouble(value);
          else
            dump[entry.key] = value;
        },
        entry.value);
  }
  std::printf("%s\n", dump.dump().c_str());
  return 0;
}
