#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

// Timed input for headless runs and tests, read from JSON lines:
//   {"frame": 400, "key": "O"}                 pressed on frame 400, released on 401
//   {"frame": 500, "button": "Pause"}          a click on the active button of that name
//   {"frame": 600, "hold": "W", "frames": 120} held for 120 frames
//   {"frame": 700, "slider": "MoveSlider", "value": 1.5}  grabbed, moved, let go
//   {"frame": 800, "dump": "ui"}               one "UI" event: every active panel,
//                                              button (name, interactable) and text
//   {"frame": 900, "touch": "RacePedal", "frames": 60}     a finger holds that drive
//        control for 60 frames (a first touch shows a desktop's touch controls)
//   {"frame": 1000, "dropdown": "LanguageDropdown", "value": 4}  opened, entry 4 tapped
class ScriptedInput {
 public:
  struct Step {
    enum class Kind { Key, Button, Hold, Slider, Dump, Touch, Dropdown };
    Kind kind = Kind::Key;
    uint64_t frame = 0;
    std::string name;
    uint64_t frames = 1;  // how long a key is held
    float value = 0.0f;   // where a slider is moved to
    int line = 0;         // in the source, for messages
    int entry = 0;        // which dropdown entry is picked
  };

  // Parses `text`; on a malformed line returns false with an error naming
  // `source` and the line number. A key the game has no name for is a
  // warning, once per key: its steps are skipped.
  bool Parse(const std::string& text, const std::string& source, std::string& error);
  // As Parse; a file that is missing, unreadable or a folder is an error.
  bool LoadFile(const std::string& path, std::string& error);

  // Feeds what is due on `frame` into the engine; call before running that
  // frame. A click that finds no button is a warning: once per name when no
  // button of that name is in the scene, each time when it is only hidden.
  void Apply(platform::Engine& engine, uint64_t frame);

  const std::vector<Step>& Steps() const { return steps_; }

 private:
  std::string Where(int line) const { return source_ + ":" + std::to_string(line) + ": "; }

  std::string source_;
  std::vector<Step> steps_;
  std::set<std::string> unknownButtons_;  // warned about already
  struct Release {
    uint64_t frame;
    std::string key;    // a key to let go, or
    std::string touch;  // the drive control a finger lets go of
  };
  std::vector<Release> releases_;
};
