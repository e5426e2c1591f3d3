#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}
namespace GameEvents {
struct Details;
}

// Prints every game event of a headless run as one JSON line on stdout, with
// the scaled game time `t` and the app's frame number, and keeps the run's
// outcome for the closing result line. Lines are written from a kept buffer:
// printing an event allocates nothing.
class EventPrinter {
 public:
  EventPrinter(platform::Engine& engine, std::FILE* out);
  ~EventPrinter();
  EventPrinter(const EventPrinter&) = delete;
  EventPrinter& operator=(const EventPrinter&) = delete;

  // Hands the frame's lines on, if it printed any: a program reading the
  // stream through a pipe sees each event by the end of its frame, not when
  // a buffer happens to fill. Call at the end of every frame; true when the
  // frame printed.
  bool EndFrame();

  // {"result": {"outcome": ..., "t": ..., "coins": ..., "LevelsUnlockedCity": ..., ...}}
  void PrintResult();

 private:
  struct Writer;
  void PrintEvent(std::string_view event, const GameEvents::Details& details);

  platform::Engine& engine_;
  std::FILE* out_;
  std::unique_ptr<Writer> writer_;
  int listener_ = 0;
  bool printedThisFrame_ = false;
  std::string outcome_ = "running";
};
