#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class Input;

// The game's name of a key from SDL's: the same without spaces ("Left Shift"
// is "LeftShift", as the "Fire3" axis and the drive keys read it).
std::string GameKeyName(std::string_view sdlName);

// Keyboard and game controllers to the engine's named keys. Keys use the names
// the game reads ("W", "Left", "Space", "Return", "Escape", "F11"); a controller's
// stick, pad, triggers and buttons press the same names, so a pad drives like
// the keyboard. Controllers are opened as they connect and closed as they go.
class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Starts SDL's controller subsystem; false (logged) when there is none.
  bool Open();
  // Handles one event if it is a key or controller event; returns whether it was.
  bool Handle(const SDL_Event& event, Input& input);
  // Releases every held key (focus lost): nothing stays stuck down.
  void ReleaseAll(Input& input);

 private:
  // A key can be held by several sources at once (the key itself, a stick,
  // a trigger); it goes up when the last one lets go.
  void Hold(Input& input, const std::string& source, const std::string& key, bool down);

  std::map<int, _SDL_GameController*> controllers_;       // by joystick instance id
  std::map<std::string, std::set<std::string>> holders_;  // key -> sources holding it
  bool open_ = false;
};

}  // namespace platform
