#pragma once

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
};

struct ParseResult {
  AppOptions options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();
