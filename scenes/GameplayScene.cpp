#include "scenes/GameplayScene.h"

#include "ads/Adscaller_Kest.h"
#include "gameplay/DesktopDriveKeys.h"
#include "gameplay/DriveInput.h"
#include "gameplay/OnScreenDriveControls.h"
#include "gameplay/GameManager.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/UiBuilder.h"

using platform::Engine;
using platform::Object;
using platform::Ref;
using UiBuilder::Rect;
namespace Colors = UiBuilder::Colors;

namespace {

// Anchors of the reference canvas.
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.0f};
constexpr glm::vec2 kRight{1.0f, 0.5f};

using Call = void (GameManager::*)();

// A button that calls one GameManager operation; named after it.
platform::Button& GameButton(Engine& engine, Object* parent, Ref<GameManager> game,
                             const char* operation, Call call, const Rect& rect,
                             const char* caption, glm::vec4 color) {
  return UiBuilder::Button(engine, parent, operation, rect, caption, color, [game, call] {
    if (GameManager* g = game.Get()) (g->*call)();
  });
}

// A centred card over a dimmed backdrop, hidden until the game shows it.
Object& Card(Engine& engine, Object& canvas, const char* name, const char* title,
             glm::vec4 titleColor) {
  Object& backdrop =
      UiBuilder::Panel(engine, &canvas, name, {kCentre, {0, 0}, {1280, 720}}, Colors::Backdrop,
                       "solid")
          .GetObject();
  UiBuilder::Panel(engine, &backdrop, std::string(name) + " Card", {kCentre, {0, 0}, {768, 560}},
                   Colors::Panel);
  UiBuilder::Label(engine, &backdrop, std::string(name) + " Title", {kCentre, {0, 220}, {720, 80}},
                   title, 56.0f)
      .color = titleColor;
  backdrop.SetActive(false);
  return backdrop;
}

}  // namespace

void BuildGameplayScene(Engine& engine) {
  Object& managerObject = engine.CreateObject("GameManager");
  GameManager* game = managerObject.AddComponent<GameManager>();
  Ref<GameManager> ref = game;

  // --- content ---
  game->vehicleTemplates = LoadVehicleTemplates();
  game->parkingLevelTemplates = LoadLevelTemplates("city");
  game->portLevelTemplates = LoadLevelTemplates("port");
  game->freeModeTemplate = LoadFreeModeTemplate();
  const Pose spawn = LoadFreeModeSpawn();
  Object& freeModePos = engine.CreateObject("FreeModePos");
  freeModePos.GetTransform().SetPositionAndRotation(
      spawn.position, glm::angleAxis(glm::radians(spawn.yawDegrees), glm::vec3(0, 1, 0)));
  game->freeModePos = &freeModePos;

  // --- camera, effects, input, ads ---
  Object& camera = engine.CreateObject("MainCamera");
  camera.AddComponent<platform::Camera>();
  game->followCamera = camera.AddComponent<platform::FollowCamera>();
  Object& checkpointEffect = engine.CreateObject("CheckPointPS");
  auto* checkpointPS = checkpointEffect.AddComponent<platform::ParticleEffect>();
  checkpointPS->color = {0.18f, 0.8f, 0.25f, 1.0f};
  game->checkPointPS = checkpointPS;
  Object& giftEffect = engine.CreateObject("CoinsPS");
  auto* coinsPS = giftEffect.AddComponent<platform::ParticleEffect>();
  coinsPS->color = Colors::Highlight;
  game->coinsPS = coinsPS;
  game->vehicleInput = engine.CreateObject("VehicleInput").AddComponent<DriveInput>();
  Object& adsCallerEnd = engine.CreateObject("AdsCallerEnd");
  adsCallerEnd.AddComponent<Adscaller_Kest>();
  adsCallerEnd.SetActive(false);
  game->adsCallerEnd = &adsCallerEnd;

  // --- HUD ---
  Object& canvas = UiBuilder::Element(engine, nullptr, "Canvas", {kCentre, {0, 0}, {1280, 720}});
  Object& hud = UiBuilder::Element(engine, &canvas, "GameplayPanel", {kCentre, {0, 0}, {1280, 720}});
  game->gameplayPanel = &hud;
  // First child, so every control drawn over it takes its pointers first.
  Object& dragArea = UiBuilder::Element(engine, &hud, "CameraDragArea", {kCentre, {0, 0}, {1280, 720}});
  auto* drag = dragArea.AddComponent<platform::DragArea>();
  Ref<platform::FollowCamera> camRef = game->followCamera;
  drag->onDrag.push_back([camRef](glm::vec2 delta) {
    if (camRef) camRef->Orbit(delta);
  });
  drag->onEnd.push_back([camRef] {
    if (camRef) camRef->EndOrbit();
  });
  GameButton(engine, &hud, ref, "Pause", &GameManager::Pause, {kTopLeft, {64, -64}, {88, 88}}, "II",
             Colors::Secondary);
  GameButton(engine, &hud, ref, "RespawnCar", &GameManager::RespawnCar,
             {kTopLeft, {64, -170}, {88, 88}}, "R", Colors::Secondary);

  Object& timerDisplay =
      UiBuilder::Panel(engine, &hud, "TimerDisplay", {kTop, {0, -52}, {260, 80}}, Colors::Panel, "pill")
          .GetObject();
  UiBuilder::Panel(engine, &timerDisplay, "ClockIcon", {{0.0f, 0.5f}, {40, 0}, {48, 48}}, Colors::White, "clock");
  game->timerText = &UiBuilder::Label(engine, &timerDisplay, "TimerText", {kCentre, {20, 0}, {200, 70}}, "", 48.0f);
  Object& coinPill =
      UiBuilder::Panel(engine, &hud, "CoinDisplay", {kTopRight, {-150, -52}, {240, 72}}, Colors::Panel, "pill")
          .GetObject();
  UiBuilder::Panel(engine, &coinPill, "CoinIcon", {{0.0f, 0.5f}, {40, 0}, {48, 48}}, Colors::Highlight, "coin");
  game->coinsTextGameplay = &UiBuilder::Label(engine, &coinPill, "CoinsText", {kCentre, {20, 0}, {180, 64}}, "0", 40.0f);
  game->hitCounterText = &UiBuilder::Label(engine, &hud, "HitCounterText", {kTopRight, {-150, -124}, {200, 50}}, "3 / 3", 30.0f);

  Object& gauge =
      UiBuilder::Panel(engine, &hud, "ParkingGauge", {kBottom, {0, 150}, {520, 64}}, Colors::Panel, "pill")
          .GetObject();
  auto& fill = UiBuilder::Panel(engine, &gauge, "ParkingFill", {kCentre, {0, 0}, {500, 44}}, Colors::Primary, "bar");
  fill.SetFillAmount(0.0f);
  game->parkingFillImage = &fill;
  UiBuilder::Label(engine, &gauge, "ParkingLabel", {kCentre, {0, 0}, {500, 40}}, "PARKING", 24.0f);
  gauge.SetActive(false);

  platform::Slider& slider = UiBuilder::Slider(engine, &hud, "MoveSlider", {kRight, {-110, 0}, {96, 420}});
  game->moveSlider = &slider;
  slider.onPointerDown.push_back([ref] { if (ref) ref->OnMoverDown(); });
  slider.onPointerUp.push_back([ref] { if (ref) ref->OnMoverUp(); });
  Object& hand = UiBuilder::Panel(engine, &slider.GetObject(), "TutorialHand", {kCentre, {-90, -120}, {96, 96}},
                                  Colors::White, "hand").GetObject();
  hand.AddComponent<platform::Animator>()->loop = true;
  hand.SetActive(false);
  game->tutorialHand = &hand;
  slider.GetObject().SetActive(false);

  // Drive controls: steering bottom left, pedals bottom right, handbrake above them.
  auto driveButton = [&](const char* name, const Rect& rect, const char* caption, glm::vec4 color) {
    platform::Image& face = UiBuilder::Panel(engine, &hud, name, rect, color, "button");
    UiBuilder::Label(engine, &face.GetObject(), std::string(name) + " Caption", {kCentre, {0, 0}, rect.size},
                     caption, 40.0f);
    return face.GetObject().AddComponent<platform::DriveButton>();
  };
  auto* controls = hud.AddComponent<OnScreenDriveControls>();
  controls->input = game->vehicleInput;
  controls->leftButton = driveButton("SteerLeft", {{0, 0}, {110, 120}, {150, 150}}, "<", Colors::Secondary);
  controls->rightButton = driveButton("SteerRight", {{0, 0}, {280, 120}, {150, 150}}, ">", Colors::Secondary);
  controls->brakeButton = driveButton("BrakePedal", {{1, 0}, {-290, 130}, {140, 200}}, "BRAKE", Colors::Fail);
  controls->raceButton = driveButton("RacePedal", {{1, 0}, {-120, 130}, {140, 200}}, "GAS", Colors::Primary);
  controls->handbrakeButton = driveButton("Handbrake", {{1, 0}, {-205, 330}, {150, 88}}, "HAND", Colors::Highlight);
  platform::Slider& wheel = UiBuilder::Slider(engine, &hud, "SteeringWheel", {{0, 0}, {195, 120}, {330, 110}});
  wheel.SetRange(-1.0f, 1.0f);
  wheel.SetValue(0.0f);
  wheel.GetObject().SetActive(false);  // shown when the wheel scheme is chosen
  controls->steeringWheel = &wheel;
  auto* keys = hud.AddComponent<DesktopDriveKeys>();
  keys->raceButton = controls->raceButton;
  keys->brakeButton = controls->brakeButton;
  keys->leftButton = controls->leftButton;
  keys->rightButton = controls->rightButton;
  hud.SetActive(false);

  // The countdown pops over everything.
  platform::Text& count = UiBuilder::Label(engine, &canvas, "CountText", {kCentre, {0, 60}, {400, 200}}, "", 160.0f);
  count.GetObject().AddComponent<platform::Animator>()->clipLength = 0.3f;
  game->countText = &count;

  // Coin pick-up pops, used in turn.
  for (int i = 0; i < 3; ++i) {
    platform::Text& pop = UiBuilder::Label(engine, &canvas, "CoinAnim" + std::to_string(i),
                                           {kTopRight, {-150.0f, -190.0f - 44.0f * i}, {200, 60}}, "+100", 40.0f);
    pop.color = Colors::Highlight;
    pop.GetObject().AddComponent<platform::Animator>()->clipLength = 1.0f;
    pop.GetObject().SetActive(false);
    game->coinAnims.push_back(&pop.GetObject());
  }

  // --- panels ---
  Object& pause = Card(engine, canvas, "PausePanel", "Paused", Colors::White);
  GameButton(engine, &pause, ref, "Resume", &GameManager::Resume, {kCentre, {0, 60}, {420, 110}}, "Resume", Colors::Primary);
  GameButton(engine, &pause, ref, "Restart", &GameManager::Restart, {kCentre, {-120, -110}, {220, 96}}, "Restart", Colors::Secondary);
  GameButton(engine, &pause, ref, "Home", &GameManager::Home, {kCentre, {120, -110}, {220, 96}}, "Home", Colors::Secondary);
  game->pausePanel = &pause;

  Object& fail = Card(engine, canvas, "MissionFailPanel", "Mission Failed", Colors::Fail);
  game->coinsTextGameover = &UiBuilder::Label(engine, &fail, "CoinsTextGameover", {kCentre, {0, 80}, {600, 60}}, "", 36.0f);
  GameButton(engine, &fail, ref, "Restart", &GameManager::Restart, {kCentre, {0, -40}, {420, 110}}, "Retry", Colors::Primary);
  GameButton(engine, &fail, ref, "Home", &GameManager::Home, {kCentre, {0, -170}, {260, 96}}, "Home", Colors::Secondary);
  game->missionFailPanel = &fail;

  Object& complete = Card(engine, canvas, "MissionCompletePanel", "Level Complete", Colors::Primary);
  game->levelCompleteRewardText = &UiBuilder::Label(engine, &complete, "LevelCompleteRewardText", {kCentre, {0, 120}, {700, 56}}, "", 36.0f);
  game->coinsTextGameComplete = &UiBuilder::Label(engine, &complete, "CoinsTextGameComplete", {kCentre, {0, 60}, {700, 56}}, "", 36.0f);
  game->doubleRewardButton = &GameButton(engine, &complete, ref, "DoubleReward", &GameManager::DoubleReward,
                                         {kCentre, {0, -30}, {420, 96}}, "Double Reward", Colors::Highlight).GetObject();
  GameButton(engine, &complete, ref, "Next", &GameManager::Next, {kCentre, {0, -150}, {300, 110}}, "Next", Colors::Primary);
  GameButton(engine, &complete, ref, "Restart", &GameManager::Restart, {kCentre, {-250, -150}, {180, 96}}, "Retry", Colors::Secondary);
  GameButton(engine, &complete, ref, "Home", &GameManager::Home, {kCentre, {250, -150}, {180, 96}}, "Home", Colors::Secondary);
  game->missionCompletePanel = &complete;

  Object& revive = Card(engine, canvas, "WatchVideoToRevivePanel", "Revive?", Colors::Highlight);
  GameButton(engine, &revive, ref, "WatchVideoToRevive", &GameManager::WatchVideoToRevive, {kCentre, {0, 20}, {460, 110}}, "Watch Video", Colors::Primary);
  GameButton(engine, &revive, ref, "NoThanks", &GameManager::NoThanks, {kCentre, {0, -120}, {300, 96}}, "No Thanks", Colors::Secondary);
  game->watchVideoToRevivePanel = &revive;

  Object& addTime = Card(engine, canvas, "WatchVideoToAddTimePanel", "More Time?", Colors::Highlight);
  GameButton(engine, &addTime, ref, "WatchVideoToAddTime", &GameManager::WatchVideoToAddTime, {kCentre, {0, 20}, {460, 110}}, "+60 s Video", Colors::Primary);
  GameButton(engine, &addTime, ref, "NoThanks", &GameManager::NoThanks, {kCentre, {0, -120}, {300, 96}}, "No Thanks", Colors::Secondary);
  game->watchVideoToAddTimePanel = &addTime;
}
