#pragma once

#include <memory>
#include <string>

struct GameSession;

// The window's side of the game, which only the velmora binary links (SDL,
// GL and the audio device with it); velmora_headless runs without one and
// maps none of those libraries.
struct WindowStack {
  // Whether a window can be opened here at all (a display is set).
  bool (*displayAvailable)() = nullptr;
  // Hands an address to the desktop's browser or store.
  void (*openURL)(const std::string& address) = nullptr;
  // Runs the session's frames in a window until it ends; the exit code.
  int (*run)(const std::shared_ptr<GameSession>& session) = nullptr;
};

// The window front end's stack (app/WindowRun.cpp).
const WindowStack& DesktopWindowStack();
