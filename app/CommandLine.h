#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct AppOptions {
  enum class Command { Play, PrefsDump, Help, Version };
  Command command = Command::Play;
  bool headless = false;
  std::string dataDir;            // empty: the default location
  int fps = 60;                   // headless frame rate (frames of 1/fps s)
  std::optional<double> seconds;  // stop after this much real time (frames x frame time)
  // A run chosen on the command line: stored through the progress store, then
  // the gameplay scene opens directly. Any one given means all default to 0;
  // none given, the game opens at the splash and goes on to the menus.
  std::optional<int> mode;
  std::optional<int> level;
  std::optional<int> vehicle;
  std::string inputFile;          // timed input, one JSON object per line
  std::string deployFile;         // deployment settings merged over content/deploy.json
  bool touchControls = false;     // drive with the on-screen controls, as on a phone
  std::optional<int> quality;     // graphics preset 1 low, 2 medium, 3 high
  std::optional<bool> autoScale;  // the automatic render scale, when the command line says
  std::string scene;              // a scene to open by name (the test screens)
  bool autopilot = false;         // the built-in driver plays every gameplay scene
  std::optional<int> traffic;     // moving cars in every world with traffic, instead of its own (bench)
  bool lesson = false;            // the run chosen with --mode teaches the first lesson
  bool flyCamera = false;         // a free-flying camera in every gameplay scene (development aid)
  std::optional<int64_t> now;     // the wall clock starts here (UTC seconds since 1970)
  // Window runs: stop after this many frames (of fixed length 1/fps), save a
  // screenshot after the last one, or measure this many frames of real time.
  uint64_t frames = 0;
  std::string screenshot;
  uint64_t benchFrames = 0;
  // The level seen from above without the HUD, and the screenshot saved at
  // the size of its picture in the level grid.
  bool thumbnail = false;

  bool PlaysARun() const { return mode || level || vehicle; }
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();
