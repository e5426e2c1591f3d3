/*
 * Turns SDL keyboard and controller events into presses and releases of named keys on Input.
 * Handle works out a key name and a source such as "keyboard", "pad0/button1" or "pad0/axis0", and
 * passes both to Hold, which keeps the set of sources per key in holders_ and forwards only the
 * first press and the last release. Unplugging a pad and ReleaseAll clear those sets directly.
 * Open has to succeed before pads can be used, and the destructor undoes it.
 */
#include "platform/frontend/SdlInput.h"

#include <SDL.h>

#include "platform/device/Log.h"
#include "platform/input/Input.h"

namespace platform {

namespace {

// SDL's names are the game's for letters, arrows, Space, Return, Escape and
// function keys; the few that differ are renamed here.
std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_ENTER:
      return "Return";
    case SDLK_AC_BACK:
      return "Escape";  // a phone's back button
    default:
      break;
  }
  return GameKeyName(SDL_GetKeyName(key));
}

// Returns nullptr for a button without a key, and Handle then presses nothing. B and Start both
// give Escape but count as separate sources, so Escape stays down until both are up.
const char* ButtonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "Return";
    case SDL_CONTROLLER_BUTTON_B:
      return "Escape";
    case SDL_CONTROLLER_BUTTON_X:
      return "Space";
    case SDL_CONTROLLER_BUTTON_Y:
      return "C";
    case SDL_CONTROLLER_BUTTON_START:
      return "Escape";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "Right";
    default:
      return nullptr;
  }
}

constexpr Sint16 kStickPress = 12000;   // about 37 % of the way
// At 10000 a key already held stays held, while one not held is not yet pressed.
constexpr Sint16 kStickRelease = 8000;  // lower, so a key does not chatter at the edge

}  // namespace

std::string GameKeyName(std::string_view sdlName) {
  std::string name;
  for (char c : sdlName)
    if (c != ' ') name += c;
  return name;
}

SdlInput::~SdlInput() {
  // Pads are closed while the subsystem that owns them still runs.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::Open() {
  open_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!open_) Log::Info(std::string("no game controller support: ") + SDL_GetError());
  return open_;
}

void SdlInput::Hold(Input& input, const std::string& source, const std::string& key, bool down) {
  // A key seen for the first time gets an empty set, which means not held. With W down on the
  // keyboard and then on the stick, only the first calls PressKey; ReleaseKey waits until both
  // have let go.
  std::set<std::string>& sources = holders_[key];
  const bool wasHeld = !sources.empty();
  if (down)
    sources.insert(source);
  else
    sources.erase(source);
  const bool held = !sources.empty();
  if (held && !wasHeld) input.PressKey(key);
  if (!held && wasHeld) input.ReleaseKey(key);
}

void SdlInput::ReleaseAll(Input& input) {
  for (auto& [key, sources] : holders_) {
    if (!sources.empty()) input.ReleaseKey(key);
    // With the set emptied, the key-up that arrives later finds nothing held and sends no second
    // release.
    sources.clear();
  }
}

bool SdlInput::Handle(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return true;
      Hold(input, "keyboard", KeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        // The added event carries a device index, but later events carry the instance id, so the
        // pad is stored under the latter.
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        Log::Info(std::string("game controller connected: ") + SDL_GameControllerName(pad));
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(event.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        Log::Info("game controller disconnected");
      }
      // Whatever the pad held is let go.
      const std::string prefix = "pad" + std::to_string(event.cdevice.which);
      for (auto& [key, sources] : holders_)
        for (auto s = sources.begin(); s != sources.end();) {
          if (s->rfind(prefix, 0) == 0) {
            s = sources.erase(s);
            // A key that the keyboard also holds keeps a source and stays down.
            if (sources.empty()) input.ReleaseKey(key);
          } else {
            ++s;
          }
        }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (const char* key = ButtonKey(event.cbutton.button))
        Hold(input,
             "pad" + std::to_string(event.cbutton.which) + "/button" + std::to_string(event.cbutton.button),
             key, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const std::string source =
          "pad" + std::to_string(event.caxis.which) + "/axis" + std::to_string(event.caxis.axis);
      const Sint16 v = event.caxis.value;
      auto stick = [&](const char* negative, const char* positive) {
        // The limit for each direction depends on whether this axis already holds that key. A
        // flick from -20000 to 20000 in one event releases the negative key, then presses the
        // positive one.
        const bool negHeld = holders_[negative].count(source) > 0,
                   posHeld = holders_[positive].count(source) > 0;
        Hold(input, source, negative, negHeld ? v < -kStickRelease : v < -kStickPress);
        Hold(input, source, positive, posHeld ? v > kStickRelease : v > kStickPress);
      };
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          stick("A", "D");
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          stick("W", "S");
          break;  // stick up is negative
        // A trigger runs from 0 upwards, so it needs one key. Its axis number keeps it apart from
        // the stick, which may hold W too.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          Hold(input, source, "W", v > kStickPress);
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          Hold(input, source, "S", v > kStickPress);
          break;
        default:
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
