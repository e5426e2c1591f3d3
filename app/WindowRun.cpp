// The game in a window: the window front end's frame hooks around a session.
// Only the velmora binary links this file, and with it SDL and GL.
#include <glm/vec2.hpp>

#include "app/GameSession.h"
#include "app/WindowStack.h"
#include "platform/frontend/FrontEnd.h"

namespace {

// A level's picture in the level grid: the size the pictures are packed at.
constexpr glm::ivec2 kThumbnailSize{192, 120};

// What the app does around each of the window's frames: the scripted input
// before it, the event stream after it, the timings once it is drawn, and
// the closing lines when the run ends.
platform::FrontEndOptions WindowedLoopStep(const std::shared_ptr<GameSession>& session) {
  const AppOptions& options = session->options;
  // Frames of a counted run have the fixed length too, so a screenshot shows
  // the same moment every time; otherwise the window measures real time.
  platform::FrontEndOptions window;
  window.frames = session->frameLimit == UINT64_MAX ? 0 : session->frameLimit;
  window.screenshotPath = options.screenshot;
  if (options.thumbnail) {
    window.screenshotSize = kThumbnailSize;
    window.drawUi = false;
  }
  window.benchFrames = options.benchFrames;
  // Built while the window opens.
  window.whileOpening = [session] { return StartScenes(*session); };
  if (window.frames) window.fixedFrameSeconds = static_cast<float>(session->frameSeconds);
  window.beforeFrame = [session](uint64_t frame) {
    session->script.Apply(session->engine, frame);
    session->timings.FrameBegins();
  };
  window.afterFrame = [session] {
    if (session->events->EndFrame()) session->timings.FramePrintedEvents();
  };
  window.afterPresent = [session] { session->timings.FrameDrawn(session->engine); };
  window.stopRequested = [] { return StopRequested(); };
  window.finished = [session](int) {
    session->events->PrintResult();
    session->timings.RunEnds();
  };
  return window;
}

int RunInWindow(const std::shared_ptr<GameSession>& session) {
  return platform::RunWithWindow(session->engine, WindowedLoopStep(session));
}

void OpenURL(const std::string& address) { platform::OpenURLOnDesktop(address); }

}  // namespace

const WindowStack& DesktopWindowStack() {
  static const WindowStack stack{platform::DisplayAvailable, OpenURL, RunInWindow};
  return stack;
}
