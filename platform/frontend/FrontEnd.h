#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace platform {

class Engine;

// How the windowed game runs.
struct FrontEndOptions {
  int width = 1280;  // window pixels
  int height = 720;
  bool fullscreen = false;
  // Stop after this many frames (0: run until the player quits).
  uint64_t frames = 0;
  // Saved as a PNG after the last frame (needs `frames`).
  std::string screenshotPath;
  glm::ivec2 screenshotSize{0};  // pixels of the saved picture; 0: the window's
  bool drawUi = true;            // false: the world alone, as a level's picture shows it
  // Run this many frames as fast as they go and print frame-time statistics.
  uint64_t benchFrames = 0;
  // Seconds each frame advances the game; 0 measures real time. A fixed length
  // makes a scripted or screenshot run show the same moment every time.
  float fixedFrameSeconds = 0.0f;
  // The first scenes' building, run on a thread of its own while the window
  // and GL open (nothing else touches the engine meanwhile); not 0: the exit
  // code to end with, before any frame.
  std::function<int()> whileOpening;
  // Called before each frame with its number (scripted input).
  std::function<void(uint64_t frame)> beforeFrame;
  // Called when the game's frame has run, before it is drawn (the event stream).
  std::function<void()> afterFrame;
  // Called once the frame is on screen (start-up and load timings).
  std::function<void()> afterPresent;
  // Polled every frame; true ends the run (a signal arrived).
  std::function<bool()> stopRequested;
  // Called once with the exit code when the run is over (the closing lines).
  std::function<void(int exitCode)> finished;
};

// Whether a window can be opened here at all (a display is set).
bool DisplayAvailable();

// Hands an address to the desktop (browser or store); false, logged, when it
// cannot. Needs SDL started, as it is inside RunWithWindow.
bool OpenURLOnDesktop(const std::string& address);

// Opens the window, sound and input, and runs the engine's frames until the
// game quits, the window closes or the options say stop. Returns the process
// exit code: 0, 3 when the window or GL could not start (said on stderr), or
// what `whileOpening` returned when that was not 0. `finished` hears the same.
// In a browser the frames run one per animation frame after this returns
// (the page's main loop): whatever the options' hooks use must then live on
// the heap, and the returned code only says whether the start went well.
int RunWithWindow(Engine& engine, const FrontEndOptions& options);

}  // namespace platform
