#include <string>

#include "gameplay/Speedometer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/GameplaySceneParts.h"
#include "shell/LocalizedText.h"

using platform::Engine;
using platform::Object;
using platform::Ref;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace GameplayScene {

platform::Button& GameButton(Engine& engine, Object* parent, Ref<GameManager> game, const char* operation,
                             GameCall call, const UiBuilder::Rect& rect, const char* caption, glm::vec4 color,
                             const char* captionKey) {
  platform::Button& button = UiBuilder::Button(engine, parent, operation, rect, caption, color, [game, call] {
    if (GameManager* g = game.Get()) (g->*call)();
  });
  if (captionKey) UiBuilder::Localize(button, captionKey);
  return button;
}

namespace {

// Top left, over the HUD and over the countdown alike.
const UiBuilder::Rect kPauseButton{Anchors::TopLeft, {64, -64}, {88, 88}};

// Dragging over the view orbits the follow camera. First child of the HUD, so
// every control drawn over it takes its pointers first.
void BuildCameraDragArea(Engine& engine, Object& hud, GameManager& game) {
  Object& dragArea =
      UiBuilder::Element(engine, &hud, "CameraDragArea", {Anchors::Centre, {0, 0}, {1280, 720}});
  auto* drag = dragArea.AddComponent<platform::DragArea>();
  Ref<platform::FollowCamera> camRef = game.followCamera;
  drag->onDrag.push_back([camRef](glm::vec2 delta) {
    if (camRef) camRef->Orbit(delta);
  });
  drag->onEnd.push_back([camRef] {
    if (camRef) camRef->EndOrbit();
  });
}

// Timer top centre, coins and hits top right.
void BuildTopBar(Engine& engine, Object& hud, GameManager& game) {
  Object& timerDisplay = UiBuilder::Panel(engine, &hud, "TimerDisplay", {Anchors::Top, {0, -52}, {260, 80}},
                                          Colors::Panel, "pill")
                             .GetObject();
  UiBuilder::Panel(engine, &timerDisplay, "ClockIcon", {{0.0f, 0.5f}, {40, 0}, {48, 48}}, Colors::White,
                   "clock");
  game.timerText =
      &UiBuilder::Label(engine, &timerDisplay, "TimerText", {Anchors::Centre, {20, 0}, {200, 70}}, "", 48.0f);
  Object& coinPill = UiBuilder::Panel(engine, &hud, "CoinDisplay",
                                      {Anchors::TopRight, {-150, -52}, {240, 72}}, Colors::Panel, "pill")
                         .GetObject();
  UiBuilder::Panel(engine, &coinPill, "CoinIcon", {{0.0f, 0.5f}, {40, 0}, {48, 48}}, Colors::Highlight,
                   "coin");
  game.coinsTextGameplay =
      &UiBuilder::Label(engine, &coinPill, "CoinsText", {Anchors::Centre, {20, 0}, {180, 64}}, "0", 40.0f);
  // The hits the run can still take, with a picture of a bump and a word to
  // say that is what the numbers count.
  platform::Image& hitsPillImage = UiBuilder::Panel(
      engine, &hud, "HitsDisplay", {Anchors::TopRight, {-150, -124}, {240, 56}}, Colors::Panel, "pill");
  game.hitsPill = &hitsPillImage;
  Object& hitsPill = hitsPillImage.GetObject();
  UiBuilder::Panel(engine, &hitsPill, "HitsIcon", {{0.0f, 0.5f}, {34, 0}, {44, 44}}, Colors::White, "bump");
  UiBuilder::Localize(
      UiBuilder::Label(engine, &hitsPill, "HitsLabel", {{0.0f, 0.5f}, {92, 0}, {70, 40}}, "HITS", 20.0f),
      "hud.hits");
  game.hitCounterText = &UiBuilder::Label(engine, &hitsPill, "HitCounterText",
                                          {{1.0f, 0.5f}, {-56, 0}, {110, 50}}, "3 / 3", 30.0f);
}

// The speed under the mini-map, clear of the steering below it on a phone.
void BuildSpeedometer(Engine& engine, Object& hud) {
  Object& display = UiBuilder::Panel(engine, &hud, "SpeedDisplay", {Anchors::TopLeft, {130, -398}, {200, 60}},
                                     Colors::Panel, "pill")
                        .GetObject();
  platform::Text& text = UiBuilder::Localize(
      UiBuilder::Label(engine, &display, "SpeedText", {Anchors::Centre, {0, 0}, {184, 52}}, "0 km/h", 32.0f),
      "hud.speed", "0");
  auto* speedometer = display.AddComponent<Speedometer>();
  speedometer->label = text.GetObject().GetComponent<LocalizedText>();
}

void BuildParkingGauge(Engine& engine, Object& hud, GameManager& game) {
  // Narrow enough to sit between the steering and the gear lever.
  Object& gauge = UiBuilder::Panel(engine, &hud, "ParkingGauge", {Anchors::Bottom, {0, 150}, {360, 64}},
                                   Colors::Panel, "pill")
                      .GetObject();
  auto& fill = UiBuilder::Panel(engine, &gauge, "ParkingFill", {Anchors::Centre, {0, 0}, {340, 44}},
                                Colors::Primary, "bar");
  fill.SetFillAmount(0.0f);
  game.parkingFillImage = &fill;
  UiBuilder::Localize(UiBuilder::Label(engine, &gauge, "ParkingLabel", {Anchors::Centre, {0, 0}, {340, 40}},
                                       "PARKING", 24.0f),
                      "hud.parking");
  gauge.SetActive(false);
}

// The forklift's lift slider with its tutorial hand, shown in the lifting
// phase: right of the middle, above the gear lever and left of the handbrake
// and pedals, so that it covers none of them.
void BuildLiftSlider(Engine& engine, Object& hud, GameManager& game) {
  Ref<GameManager> ref = &game;
  platform::Slider& slider =
      UiBuilder::Slider(engine, &hud, "MoveSlider", {Anchors::Right, {-332, 95}, {96, 320}});
  game.moveSlider = &slider;
  slider.onPointerDown.push_back([ref] {
    if (ref) ref->OnMoverDown();
  });
  slider.onPointerUp.push_back([ref] {
    if (ref) ref->OnMoverUp();
  });
  Object& hand = UiBuilder::Panel(engine, &slider.GetObject(), "TutorialHand",
                                  {Anchors::Centre, {-120, -120}, {96, 96}}, Colors::White, "hand")
                     .GetObject();
  hand.AddComponent<platform::Animator>()->loop = true;
  hand.SetActive(false);
  game.tutorialHand = &hand;
  slider.GetObject().SetActive(false);
}

// The countdown and the coin pick-up pops (used in turn) draw over the HUD.
// The pause button is there from the first frame: the HUD itself waits for "Go".
void BuildCountdownAndPops(Engine& engine, Object& canvas, GameManager& game) {
  Object& countdownControls =
      UiBuilder::Element(engine, &canvas, "CountdownPanel", {Anchors::Centre, {0, 0}, {1280, 720}});
  GameButton(engine, &countdownControls, &game, "Pause", &GameManager::Pause, kPauseButton, "II",
             Colors::Secondary);
  game.countdownPanel = &countdownControls;
  platform::Text& count =
      UiBuilder::Label(engine, &canvas, "CountText", {Anchors::Centre, {0, 60}, {400, 200}}, "", 160.0f);
  count.GetObject().AddComponent<platform::Animator>()->clipLength = 0.3f;
  UiBuilder::Gradient(count, Colors::White, Colors::Highlight);
  // White and amber digits still read over a bright sky or a pale road.
  count.outline = 7.0f;
  count.shadow = {5.0f, -7.0f};
  game.countText = &count;
  // Left of the camera button and below the hits pill, where their rise
  // (their own height) stays clear of both and of the handbrake below.
  for (int i = 0; i < 3; ++i) {
    platform::Text& pop =
        UiBuilder::Label(engine, &canvas, "CoinAnim" + std::to_string(i),
                         {Anchors::TopRight, {-250.0f, -250.0f - 30.0f * i}, {200, 60}}, "+100", 40.0f);
    pop.color = Colors::Highlight;
    pop.outline = 4.0f;
    pop.shadow = {3.0f, -4.0f};
    pop.GetObject().AddComponent<platform::Animator>()->clipLength = 1.0f;
    pop.GetObject().SetActive(false);
    game.coinAnims.push_back(&pop.GetObject());
  }
}

}  // namespace

Object& BuildHud(Engine& engine, Object& canvas, GameManager& game) {
  Ref<GameManager> ref = &game;
  Object& hud = UiBuilder::Element(engine, &canvas, "GameplayPanel", {Anchors::Centre, {0, 0}, {1280, 720}});
  game.gameplayPanel = &hud;
  BuildCameraDragArea(engine, hud, game);
  GameButton(engine, &hud, ref, "Pause", &GameManager::Pause, kPauseButton, "II", Colors::Secondary);
  // Beside the pause button: the corner below them holds the mini-map.
  GameButton(engine, &hud, ref, "RespawnCar", &GameManager::RespawnCar,
             {Anchors::TopLeft, {170, -64}, {88, 88}}, "R", Colors::Secondary);
  BuildMiniMap(engine, hud);
  BuildCameraButton(engine, hud, game);
  BuildTopBar(engine, hud, game);
  BuildSpeedometer(engine, hud);
  BuildParkingGauge(engine, hud, game);
  BuildLiftSlider(engine, hud, game);
  BuildCountdownAndPops(engine, canvas, game);
  return hud;
}

}  // namespace GameplayScene
