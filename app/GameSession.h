#pragma once

#include <cstdint>
#include <memory>

#include "app/CommandLine.h"
#include "app/EventPrinter.h"
#include "app/FrameTimings.h"
#include "app/PlayerData.h"
#include "app/ScriptedInput.h"
#include "platform/core/Engine.h"

// Everything one run of the game owns. It lives on the heap and is shared
// with the window's frame hooks: in a browser the window's frames run after
// the call that set them up has returned.
struct GameSession {
  explicit GameSession(const AppOptions& o) : options(o), timings(FrameTimings::Clock::now()) {}
  AppOptions options;
  FrameTimings timings;
  PlayerData data;  // its lock outlives the store the engine holds
  ScriptedInput script;
  platform::Engine engine;
  std::unique_ptr<EventPrinter> events;
  bool headless = false;
  // Headless frames have a fixed length; --seconds counts frames, so a
  // paused game (time scale 0) still ends on time.
  double frameSeconds = 1.0 / 60.0;
  uint64_t frameLimit = UINT64_MAX;
};

// The first scenes; 0, or the exit code when one cannot be built.
int StartScenes(GameSession& session);

// Whether SIGINT or SIGTERM has asked the run to end.
bool StopRequested();
