/*
 * Opens an SDL window with an OpenGL context, using the ES profile when built for the browser, and
 * then resizes, measures and presents it. Open has to succeed before the other methods are used,
 * because they work on the handle and the current context it leaves behind. The destructor takes
 * down whatever Open set up.
 */
#include "platform/frontend/Window.h"

#include <algorithm>

#include <SDL.h>
#include "platform/frontend/GlApi.h"

#include "platform/device/Log.h"

namespace platform {

Window::~Window() {
  // The context goes before the window it was made for. Video is shut down only if a window or
  // context exists; otherwise Open never started it or has already stopped it.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
#ifdef __EMSCRIPTEN__
  // WebGL2, which is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // SDL reads these attributes when the window and its context are created, so they must all be
  // set before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Anti-aliasing happens in the renderer's own targets, so the quality preset
  // can change it without a new window.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    // With window_ still null the destructor would skip this, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    // window_ stays set, so the destructor destroys the window and stops video.
    return false;
  }
  // Vsync where the driver has it; software GL under Xvfb does not, and that is fine.
  if (SDL_GL_SetSwapInterval(1) != 0) Log::Info("vsync is not available; frames are not capped");
  if (options.fullscreen) ToggleFullscreen();
  return true;
}

void Window::ToggleFullscreen() {
  // The flag starts false, which is why Open can call this once to enter full screen.
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::Resize(glm::ivec2 size) { SDL_SetWindowSize(window_, size.x, size.y); }

// Scales each axis by drawable over window size: with a 1280-wide window and a 2560-wide drawable,
// x = 100 becomes 200. The max keeps a zero-sized window from dividing by zero.
glm::vec2 Window::ToDrawable(glm::vec2 windowPoint) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::ivec2 d = DrawableSize();
  return {windowPoint.x * static_cast<float>(d.x) / static_cast<float>(std::max(ww, 1)),
          windowPoint.y * static_cast<float>(d.y) / static_cast<float>(std::max(wh, 1))};
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

std::string Window::RendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

}  // namespace platform
