#include "platform/frontend/FrontEnd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <utility>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "platform/frontend/GlApi.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/frontend/AutoRenderScale.h"
#include "platform/frontend/FrameTimes.h"
#ifdef __EMSCRIPTEN__
#include "platform/frontend/BrowserPage.h"
#endif
#include "platform/frontend/GlRenderer.h"
#include "platform/frontend/RenderQuality.h"
#include "platform/frontend/Screenshot.h"
#include "platform/frontend/SdlAudio.h"
#include "platform/frontend/SdlInput.h"
#include "platform/frontend/TextureGenerator.h"
#include "platform/frontend/TiltSteering.h"
#include "platform/frontend/UiInput.h"
#include "platform/frontend/UiRenderer.h"
#include "platform/frontend/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/DriveButton.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint64_t kWarmUpFrames = 10;
constexpr const char* kFontAtlasCacheFile = "font-atlas.cache";

// Everything the windowed game has beyond the headless one. Owned by
// RunWithWindow for the length of the run.
class FrontEnd {
 public:
  explicit FrontEnd(Engine& engine) : engine_(engine) {}

  // False with `error` said, or with `contentCode` set when the scenes
  // built meanwhile failed.
  bool Open(const FrontEndOptions& options, std::string& error, int& contentCode);
  // Handles what SDL reported since the last frame: keys, pointers, pads, the window.
  void PumpEvents();
  // In a browser: the canvas follows the page's size, and the phone's lean
  // is the "Tilt" axis.
  void FollowPage();
#ifdef __EMSCRIPTEN__
  // What is on screen for the page's tests: every shown button, drive control
  // and text with its rectangle in CSS pixels (y down), as JSON.
  std::string ControlsJson();
#endif
  // The engine's Render phase: the world, then the UI over it.
  void Draw();
  // Draws the frame again at `superSize` times the window's size and saves it.
  bool Capture(const Device::ScreenshotRequest& request, std::string& error);
  void AfterFrame() { audio_.Update(engine_); }
  // How long the whole frame took, for the automatic render scale; counted
  // runs (fixed frame lengths, screenshots) keep the preset's scale.
  void FrameTook(double seconds) {
    if (adaptScale_) renderScale_.FrameTook(seconds);
  }
  void AdaptRenderScale(bool adapt) { adaptScale_ = adapt; }
  float RenderScaleFactor() const {
    return adaptScale_ && engine_.device.autoRenderScale ? renderScale_.Factor() : 1.0f;
  }
  void Present() { window_.Present(); }
  glm::ivec2 DrawableSize() const { return window_.DrawableSize(); }
  std::string RendererName() const { return window_.RendererName(); }

 private:
  CanvasFrame Canvas() const;
  // Pointers go to the UI first; one that lands on the 3D view instead is
  // the input's primary pointer until it lifts (drags that turn a view).
  void PointerDown(int pointer, glm::vec2 at);
  void PointerMove(int pointer, glm::vec2 at);
  void PointerUp(int pointer, glm::vec2 at);
  // Pointer positions arrive in window coordinates, y down.
  glm::vec2 ToScreen(float windowX, float windowY) const;
  const std::vector<UiElement>& CurrentLayout();

  Engine& engine_;
  Window window_;
  GlRenderer world_;
  UiRenderer ui_;
  UiInput pointers_;
  SdlInput keys_;
  SdlAudio audio_;
  std::vector<UiElement> layout_;
  AutoRenderScale renderScale_;
  bool adaptScale_ = false;
  bool layoutFresh_ = false;
  bool drawUi_ = true;
  int viewPointer_ = -1;         // the pointer pressed on the 3D view, if any
  bool screenWasTaken_ = false;  // a full-screen ad held the screen at the last pump
};

#ifdef __EMSCRIPTEN__
// The running front end, for the page's test hook below.
FrontEnd* pageFrontEnd = nullptr;
#endif

// Lets the engine call the front end in its Render phase. The engine owns
// this hook and may outlive the front end, so the hook can be cut.
class RenderHook : public EngineSystem {
 public:
  FrontEnd* target = nullptr;
  void Render(Engine&) override {
    if (target) target->Draw();
  }
};

// The textures the built scenes' materials name, for making them ahead.
std::vector<std::string> TexturesNamedBy(const Engine& engine) {
  std::vector<std::string> names;
  for (const auto& object : engine.Objects())
    for (const auto& component : object->Components())
      if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get()))
        if (renderer->material && renderer->material->mainTexture &&
            std::find(names.begin(), names.end(), renderer->material->mainTexture->name) == names.end())
          names.push_back(renderer->material->mainTexture->name);
  return names;
}

bool FrontEnd::Open(const FrontEndOptions& options, std::string& error, int& contentCode) {
  // Touches are handled as touches; SDL must not also make mouse clicks of them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  drawUi_ = options.drawUi;
  // The fonts' distance fields take as long as opening the window and GL:
  // they are baked meanwhile.
  struct BakedFonts {
    FontAtlas atlas;
    bool ok = false;
    std::string error;
  };
  // Kept in the data folder after the first bake; a run without one bakes.
  const std::filesystem::path dataDirectory = engine_.device.dataDirectory;
  std::future<BakedFonts> fonts = std::async(std::launch::async, [dataDirectory] {
    BakedFonts baked;
    baked.ok = dataDirectory.empty() ? baked.atlas.Load(FontDirectory(), baked.error)
                                     : baked.atlas.LoadCached(
                                           FontDirectory(), dataDirectory / kFontAtlasCacheFile, baked.error);
    return baked;
  });
  Window::Options w;
  w.width = options.width;
  w.height = options.height;
#ifdef __EMSCRIPTEN__
  // The canvas fills the page.
  w.width = browser::PageSize().x;
  w.height = browser::PageSize().y;
#endif
  w.fullscreen = options.fullscreen;
  // Opening the window and GL (loading the driver) takes as long as building
  // the first scenes, and making their textures: those go meanwhile too.
  std::future<int> content = std::async(std::launch::async, [this, &options] {
    const int code = options.whileOpening ? options.whileOpening() : 0;
    if (code == 0) PrepareGeneratedTextures(TexturesNamedBy(engine_));
    return code;
  });
  const bool windowOpen = window_.Open(w, error);
  BakedFonts baked = fonts.get();
  contentCode = content.get();
  if (contentCode != 0) return false;
  if (!windowOpen) return false;
  if (!baked.ok) {
    error = baked.error;
    return false;
  }
  if (!world_.Init(error) || !ui_.Init(std::move(baked.atlas), error)) return false;
  keys_.Open();
  audio_.Open();
  Log::Info("front end: " + RendererName());
  return true;
}

CanvasFrame FrontEnd::Canvas() const {
  const glm::ivec2 size = window_.DrawableSize();
  return FitCanvas({{0.0f, 0.0f}, glm::vec2(size)});
}

glm::vec2 FrontEnd::ToScreen(float windowX, float windowY) const {
  const glm::vec2 p = window_.ToDrawable({windowX, windowY});
  return {p.x, static_cast<float>(window_.DrawableSize().y) - p.y};
}

const std::vector<UiElement>& FrontEnd::CurrentLayout() {
  if (!layoutFresh_) {
    LayOutUi(engine_, Canvas(), layout_);
    layoutFresh_ = true;
  }
  return layout_;
}

void FrontEnd::PointerDown(int pointer, glm::vec2 at) {
  if (pointers_.PointerDown(pointer, at, CurrentLayout()) || viewPointer_ >= 0) return;
  viewPointer_ = pointer;
  Input::Of(engine_).PressPointer(at);
}

void FrontEnd::PointerMove(int pointer, glm::vec2 at) {
  pointers_.PointerMove(pointer, at);
  if (pointer == viewPointer_) Input::Of(engine_).MovePointer(at);
}

void FrontEnd::PointerUp(int pointer, glm::vec2 at) {
  pointers_.PointerUp(pointer, at, CurrentLayout());
  if (pointer != viewPointer_) return;
  viewPointer_ = -1;
  Input& input = Input::Of(engine_);
  input.MovePointer(at);
  input.ReleasePointer();
}

void FrontEnd::FollowPage() {
#ifdef __EMSCRIPTEN__
  const glm::ivec2 page = browser::PageSize();
  if (page != window_.Size()) window_.Resize(page);
  float lean = 0.0f;
  Input::Of(engine_).SetAnalogAxis("Tilt", browser::TiltDegrees(lean) ? TiltSteering{}.Steer(lean) : 0.0f);
#endif
}

#ifdef __EMSCRIPTEN__
namespace {

void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace

std::string FrontEnd::ControlsJson() {
  // Asked between frames: the last frame may have replaced the scene.
  layoutFresh_ = false;
  const std::vector<UiElement>& layout = CurrentLayout();
  const glm::vec2 drawable = glm::max(glm::vec2(window_.DrawableSize()), glm::vec2(1.0f));
  const glm::vec2 toCss = glm::vec2(window_.Size()) / drawable;
  std::string out = "[";
  for (const UiElement& element : layout) {
    const Object& object = *element.object;
    const auto* button = object.GetComponent<Button>();
    const auto* drive = object.GetComponent<DriveButton>();
    const auto* text = object.GetComponent<Text>();
    if (!button && !drive && !text) continue;
    const glm::vec2 min = element.screen.min * toCss;
    const glm::vec2 size = element.screen.size * toCss;
    char box[128];
    std::snprintf(box, sizeof box, ",\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f", min.x,
                  drawable.y * toCss.y - min.y - size.y, size.x, size.y);
    if (out.size() > 1) out += ',';
    out += "{\"name\":";
    AppendJsonString(out, object.Name());
    out += ",\"kind\":\"";
    out += button ? "button" : drive ? "drive" : "text";
    out += '"';
    if (button) out += button->interactable ? ",\"interactable\":true" : ",\"interactable\":false";
    if (text) {
      out += ",\"text\":";
      AppendJsonString(out, text->text);
    }
    out += box;
    out += '}';
  }
  out += ']';
  return out;
}
#endif

void FrontEnd::PumpEvents() {
  FollowPage();
  Input& input = Input::Of(engine_);
  layoutFresh_ = false;  // the last frame may have changed the UI
  // A pedal or the wheel held when a full-screen ad comes up is let go: the
  // finger under the ad is no longer driving.
  if (engine_.ScreenTaken() && !screenWasTaken_) {
    pointers_.CancelAll();
    if (viewPointer_ >= 0) input.ReleasePointer();
    viewPointer_ = -1;
  }
  screenWasTaken_ = engine_.ScreenTaken();
  const glm::vec2 drawable = glm::vec2(window_.DrawableSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        engine_.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          keys_.ReleaseAll(input);
          pointers_.CancelAll();
          if (viewPointer_ >= 0) input.ReleasePointer();
          viewPointer_ = -1;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) window_.ToggleFullscreen();
        keys_.Handle(event, input);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_RIGHT) input.PressKey("Mouse1");
        if (event.button.button == SDL_BUTTON_LEFT)
          PointerDown(0, ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      case SDL_MOUSEMOTION:
        PointerMove(0, ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        input.SetMousePosition(
            ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_RIGHT) input.ReleaseKey("Mouse1");
        if (event.button.button == SDL_BUTTON_LEFT)
          PointerUp(0, ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
      // Fingers come normalised to the window; each is its own pointer.
      case SDL_FINGERDOWN:
        engine_.device.touchSeen = true;
        PointerDown(1 + static_cast<int>(event.tfinger.fingerId & 0xffff),
                    {event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y});
        break;
      case SDL_FINGERMOTION:
        PointerMove(1 + static_cast<int>(event.tfinger.fingerId & 0xffff),
                    {event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y});
        break;
      case SDL_FINGERUP:
        PointerUp(1 + static_cast<int>(event.tfinger.fingerId & 0xffff),
                  {event.tfinger.x * drawable.x, (1.0f - event.tfinger.y) * drawable.y});
        break;
      default:
        keys_.Handle(event, input);
        break;
    }
  }
}

void FrontEnd::Draw() {
  const glm::ivec2 drawable = window_.DrawableSize();
  engine_.device.screenWidth = drawable.x;
  engine_.device.screenHeight = drawable.y;
  const CanvasFrame canvas = Canvas();
  LayOutUi(engine_, canvas, layout_);
  layoutFresh_ = true;
  // Under a picture that hides the whole view (the loading screen) the world
  // is not drawn: those frames go to building the next scene instead.
  if (std::any_of(layout_.begin(), layout_.end(), CoversTheView)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    RenderQuality quality = QualityPreset(engine_.device.qualityLevel);
    quality.resolutionScale *= RenderScaleFactor();
    world_.Render(engine_, drawable, quality);
  }
  if (drawUi_)
    ui_.Render(layout_, canvas, drawable, engine_.time.realtimeSinceStartup, &pointers_,
               [this](const RenderTexture* texture) { return world_.TextureOf(texture); });
}

bool FrontEnd::Capture(const Device::ScreenshotRequest& request, std::string& error) {
  const glm::ivec2 size = window_.DrawableSize() * request.superSize;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (size.x > largest || size.y > largest) {
    error =
        "a screenshot of " + std::to_string(size.x) + "x" + std::to_string(size.y) + " is beyond this GPU";
    return false;
  }
  GLuint fbo = 0, color = 0, depth = 0;
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  world_.Render(engine_, size, QualityPreset(engine_.device.qualityLevel), fbo);
  const CanvasFrame canvas = FitCanvas({{0.0f, 0.0f}, glm::vec2(size)});
  std::vector<UiElement> layout;
  LayOutUi(engine_, canvas, layout);
  ui_.Render(
      layout, canvas, size, engine_.time.realtimeSinceStartup, nullptr,
      [this](const RenderTexture* texture) { return world_.TextureOf(texture); }, fbo);
  const bool saved = SaveFramebuffer(request.file, fbo, size, error);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  return saved;
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Processor time spent from the end of the warm-up: on a shared machine it
// varies far less than the wall-clock frame times, and it tells the game's
// own thread from the software rasteriser's.
struct CpuSpent {
  double mainThread = 0.0, process = 0.0;
  bool started = false;
  void Start() {
    started = true;
    mainThread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  }
  void Stop() {
    if (!started) return;
    mainThread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainThread;
    process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process;
  }
};

void PrintBench(const FrameTimes& times, const CpuSpent& cpu, glm::ivec2 size, int quality,
                const std::string& renderer, bool autoScale, float renderScale) {
  const double perFrame = 1000.0 / static_cast<double>(std::max<size_t>(times.Count(), 1));
  std::printf(
      "%zu frames (after %d warm-up) at %dx%d, quality %d, %s: frame time p50 %.2f ms, p99 %.2f ms, %.1f fps"
      " (automatic render scale: %s, at %.0f %% of the preset's at the end); CPU per frame: main thread"
      " %.2f ms, all threads %.2f ms\n",
      times.Count(), static_cast<int>(kWarmUpFrames), size.x, size.y, quality, renderer.c_str(),
      times.Percentile(0.5) * 1000.0, times.Percentile(0.99) * 1000.0, times.FramesPerSecond(),
      autoScale ? "on" : "off", renderScale * 100.0f, cpu.mainThread * perFrame, cpu.process * perFrame);
  std::fflush(stdout);
}

}  // namespace

bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  // A page has its canvas; node, which runs the headless game, has none.
  return EM_ASM_INT({ return typeof document != "undefined" ? 1 : 0; }) != 0;
#endif
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

bool OpenURLOnDesktop(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) == 0) return true;
  Log::Error("cannot open " + address + ": " + SDL_GetError());
  return false;
}

namespace {

// The window's frame loop, one step at a time: the desktop calls Step until
// it says stop; a browser calls it once per animation frame.
class WindowLoop {
 public:
  WindowLoop(Engine& engine, const FrontEndOptions& options) : engine_(engine), options_(options) {}

  // Opens the front end; false with the exit code set when it cannot.
  bool Open() {
    std::string error;
    int contentCode = 0;
    if (!frontEnd_.Open(options_, error, contentCode)) {
      if (contentCode != 0) {
        exitCode_ = contentCode;
      } else {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        exitCode_ = 3;
      }
      return false;
    }
    hook_ = engine_.GetSystem<RenderHook>();
    if (!hook_) hook_ = &engine_.AddSystem<RenderHook>();
    hook_->target = &frontEnd_;
#ifdef __EMSCRIPTEN__
    pageFrontEnd = &frontEnd_;
#endif
    limit_ = options_.benchFrames ? options_.benchFrames + kWarmUpFrames : options_.frames;
    frontEnd_.AdaptRenderScale(options_.fixedFrameSeconds <= 0.0f);
    times_.Reserve(static_cast<size_t>(std::min<uint64_t>(limit_, 1u << 20)));
    last_ = Clock::now();
    return true;
  }

  // One frame: input, the game's frame, drawing, presenting. False once the
  // run is over (nothing was run then).
  bool Step() {
    if (limit_ && frame_ >= limit_) return false;
    if (frame_ == kWarmUpFrames) cpu_.Start();
    frontEnd_.PumpEvents();
    if (engine_.QuitRequested() || (options_.stopRequested && options_.stopRequested())) return false;
    if (options_.beforeFrame) options_.beforeFrame(engine_.time.frameCount);
    const float delta = options_.fixedFrameSeconds > 0.0f ? options_.fixedFrameSeconds : realDelta_;
    engine_.RunFrame(delta);
    if (options_.afterFrame) options_.afterFrame();
    frontEnd_.AfterFrame();
    std::string error;
    // Screenshots the game asked for this frame (a development key).
    for (const Device::ScreenshotRequest& request : std::exchange(engine_.device.screenshotRequests, {}))
      if (!frontEnd_.Capture(request, error)) Log::Error("screenshot not saved: " + error);
    const bool lastFrame = limit_ && frame_ + 1 == limit_;
    if (lastFrame && !options_.screenshotPath.empty()) {
      if (!SaveScreenshot(options_.screenshotPath, frontEnd_.DrawableSize(), error,
                          options_.screenshotSize)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        exitCode_ = 1;
      }
    }
    frontEnd_.Present();
    if (options_.afterPresent) options_.afterPresent();
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // The first frames compile shaders and make textures; a benchmark measures the steady game.
    if (frame_ >= kWarmUpFrames || !options_.benchFrames) times_.Add(seconds);
    if (frame_ >= kWarmUpFrames) frontEnd_.FrameTook(seconds);
    if (frame_ == kWarmUpFrames) DropPreparedTextures();
    // A stall (a dragged window, a breakpoint) must not fling the game forward.
    realDelta_ = static_cast<float>(std::min(seconds, 0.1));
    ++frame_;
    return true;
  }

  // After the last frame: the bench figures, and the engine let go of.
  void Close() {
    cpu_.Stop();
    if (options_.benchFrames)
      PrintBench(times_, cpu_, frontEnd_.DrawableSize(), engine_.device.qualityLevel,
                 frontEnd_.RendererName(), engine_.device.autoRenderScale, frontEnd_.RenderScaleFactor());
    if (hook_) hook_->target = nullptr;
#ifdef __EMSCRIPTEN__
    pageFrontEnd = nullptr;
#endif
  }

  int ExitCode() const { return exitCode_; }
  const FrontEndOptions& Options() const { return options_; }

 private:
  Engine& engine_;
  FrontEndOptions options_;
  FrontEnd frontEnd_{engine_};
  RenderHook* hook_ = nullptr;
  uint64_t limit_ = 0;
  uint64_t frame_ = 0;
  FrameTimes times_;
  Clock::time_point last_;
  float realDelta_ = 1.0f / 60.0f;
  CpuSpent cpu_;
  int exitCode_ = 0;
};

}  // namespace

int RunWithWindow(Engine& engine, const FrontEndOptions& options) {
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "velmora: cannot start SDL: %s\n", SDL_GetError());
    if (options.finished) options.finished(3);
    return 3;
  }
  // The sound card plays what sounds; keeping every start and stop as well
  // would only grow through a long session.
  AudioSystem::Of(engine).keepRecord = false;
#ifdef __EMSCRIPTEN__
  // The page runs one step per animation frame: the loop lives on the heap,
  // and this call does not return (the stack is left, the page goes on).
  auto* loop = new WindowLoop(engine, options);
  if (!loop->Open()) {
    const int code = loop->ExitCode();
    delete loop;
    SDL_Quit();
    if (options.finished) options.finished(code);
    return code;
  }
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* running = static_cast<WindowLoop*>(arg);
        if (running->Step()) return;
        emscripten_cancel_main_loop();
        running->Close();
        const int code = running->ExitCode();
        const std::function<void(int)> finished = running->Options().finished;
        delete running;
        SDL_Quit();
        if (finished) finished(code);
        emscripten_force_exit(code);
      },
      loop, 0, 1);
  return 0;
#endif
  int exitCode = 0;
  {
    WindowLoop loop(engine, options);
    if (loop.Open()) {
      while (loop.Step()) {
      }
      loop.Close();
    }
    exitCode = loop.ExitCode();
  }
  SDL_Quit();
  if (options.finished) options.finished(exitCode);
  return exitCode;
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
// For the page's tests (web/tests): what is on screen now, as JSON; valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_controls() {
  static std::string text;
  text = platform::pageFrontEnd ? platform::pageFrontEnd->ControlsJson() : "[]";
  return text.c_str();
}
#endif
