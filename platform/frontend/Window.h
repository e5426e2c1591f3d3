#pragma once

#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace platform {

// The game's one window and its GL 3.3 core context. Resizable; F11 toggles
// desktop full screen. Owns SDL's video subsystem for its lifetime.
class Window {
 public:
  struct Options {
    std::string title = "Velmora";
    int width = 1280;  // window pixels
    int height = 720;
    bool fullscreen = false;
  };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False, with the reason in `error`, when there is no display or no GL 3.3.
  bool Open(const Options& options, std::string& error);
  // The window's size in window coordinates, and a new one (a browser's page
  // resized or turned).
  glm::ivec2 Size() const;
  void Resize(glm::ivec2 size);

  void ToggleFullscreen();
  // Pixels of the drawable (differs from the window size on high-DPI screens).
  glm::ivec2 DrawableSize() const;
  // Window coordinates to drawable pixels (mouse events come in the former).
  glm::vec2 ToDrawable(glm::vec2 windowPoint) const;
  void Present();
  SDL_Window* Handle() const { return window_; }
  // The GL renderer's name, for the log ("llvmpipe" under Xvfb).
  std::string RendererName() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace platform
