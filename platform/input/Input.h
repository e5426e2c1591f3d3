#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;

// Keyboard state by key name ("W", "P", "Space", "Return", "Left"; the mouse's
// secondary button is the key "Mouse1", as it is in most engines). Backends
// and scripted input report presses and releases as they happen; at the start
// of each frame they become this frame's down/held/up state.
class Input : public EngineSystem {
 public:
  // The engine's input, created on first use.
  static Input& Of(Engine& engine);

  // --- what the game reads (this frame) ---
  // While the screen is taken (Engine::ScreenTaken) the game sees no key,
  // axis or pointer: a key pressed over a full-screen ad never drives the car.
  // Keys still held when the screen comes back read as held from then on.
  // Asked many times a frame, mostly of empty sets: looked up by the name as given, no copy.
  bool GetKeyDown(std::string_view key) const { return !withheld_ && !down_.empty() && down_.count(key) > 0; }
  bool GetKey(std::string_view key) const { return !withheld_ && !held_.empty() && held_.count(key) > 0; }
  bool GetKeyUp(std::string_view key) const { return !withheld_ && !up_.empty() && up_.count(key) > 0; }
  // Whether any key (the mouse's secondary button among them) went down this frame.
  bool AnyKeyDown() const { return !withheld_ && !down_.empty(); }

  // A named axis: "Horizontal" (A/D, Left/Right: -1..1), "Vertical" (W/S,
  // Up/Down: -1..1), "Jump" (Space), "Fire2" (LeftAlt), "Fire3" (LeftShift),
  // each 0..1 for buttons; a gamepad's analog value counts when it is larger.
  float GetAxis(std::string_view axis) const;
  // Analog value of a named axis from a gamepad; 0 when released.
  void SetAnalogAxis(std::string_view axis, float value);

  // Whether `key` is a name of the keyboard vocabulary above: A-Z, 0-9,
  // Space, Return, Escape, Tab, Backspace, Up, Down, Left, Right, F1-F12,
  // LeftShift, LeftAlt. Scripts check their keys against it.
  static bool IsKeyName(std::string_view key);

  // --- what backends and scripts report (takes effect next frame) ---
  void PressKey(std::string_view key) { pressed_.insert(std::string(key)); }
  void ReleaseKey(std::string_view key) { released_.insert(std::string(key)); }

  // --- the primary pointer over the 3D view (mouse button or first touch) ---
  // A press the UI took (a button, a slider, a panel) is not reported here.
  bool GetPointerDown() const { return !withheld_ && pointerDown_; }  // went down this frame
  bool GetPointer() const { return !withheld_ && pointerHeld_; }      // held this frame
  glm::vec2 PointerPosition() const { return pointerPosition_; }      // window pixels, y up
  void PressPointer(glm::vec2 at) {
    pointerPressed_ = true;
    pointerReported_ = at;
  }
  void MovePointer(glm::vec2 at) { pointerReported_ = at; }
  void ReleasePointer() { pointerReleased_ = true; }
  // Where the mouse is over the window, pixels from the bottom-left corner.
  glm::vec2 MousePosition() const { return mousePosition_; }
  void SetMousePosition(glm::vec2 at) { mousePosition_ = at; }

  void BeginFrame(Engine& engine) override;

 private:
  bool withheld_ = false;  // the screen is taken this frame
  bool pointerDown_ = false, pointerHeld_ = false;
  bool pointerPressed_ = false, pointerReleased_ = false;
  glm::vec2 pointerPosition_{0.0f}, pointerReported_{0.0f};
  glm::vec2 mousePosition_{0.0f};
  std::set<std::string, std::less<>> held_, down_, up_;
  std::set<std::string, std::less<>> pressed_, released_;
  // A handful of named axes, set and read every frame: a short list searched
  // in place beats a tree of nodes and its string compares.
  std::vector<std::pair<std::string, float>> analog_;
};

}  // namespace platform
