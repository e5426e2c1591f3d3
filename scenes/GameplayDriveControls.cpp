#include <string>

#include "gameplay/DesktopDriveKeys.h"
#include "gameplay/OnScreenDriveControls.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/DriveButton.h"
#include "scenes/GameplaySceneParts.h"

using platform::Engine;
using platform::Object;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace GameplayScene {

namespace {

platform::DriveButton* DriveButton(Engine& engine, Object& hud, const char* name,
                                   const UiBuilder::Rect& rect, const char* caption, glm::vec4 color) {
  platform::Image& face = UiBuilder::Panel(engine, &hud, name, rect, color, "button");
  UiBuilder::Label(engine, &face.GetObject(), std::string(name) + " Caption",
                   {Anchors::Centre, {0, 0}, rect.size}, caption, 40.0f);
  return face.GetObject().AddComponent<platform::DriveButton>();
}

}  // namespace

// Steering bottom left, pedals bottom right, handbrake above them.
void BuildDriveControls(Engine& engine, Object& hud, GameManager& game) {
  auto* controls = hud.AddComponent<OnScreenDriveControls>();
  controls->input = game.vehicleInput;
  controls->leftButton = DriveButton(engine, hud, "SteerLeft", {Anchors::BottomLeft, {110, 120}, {150, 150}},
                                     "<", Colors::Secondary);
  controls->rightButton = DriveButton(engine, hud, "SteerRight", {Anchors::BottomLeft, {280, 120}, {150, 150}},
                                      ">", Colors::Secondary);
  controls->brakeButton = DriveButton(engine, hud, "BrakePedal", {Anchors::BottomRight, {-290, 130}, {140, 200}},
                                      "BRAKE", Colors::Fail);
  controls->raceButton = DriveButton(engine, hud, "RacePedal", {Anchors::BottomRight, {-120, 130}, {140, 200}},
                                     "GAS", Colors::Primary);
  controls->handbrakeButton = DriveButton(engine, hud, "Handbrake",
                                          {Anchors::BottomRight, {-205, 330}, {150, 88}}, "HAND",
                                          Colors::Highlight);
  platform::Slider& wheel =
      UiBuilder::Slider(engine, &hud, "SteeringWheel", {Anchors::BottomLeft, {195, 120}, {330, 110}});
  wheel.SetRange(-1.0f, 1.0f);
  wheel.SetValue(0.0f);
  wheel.GetObject().SetActive(false);  // shown when the wheel scheme is chosen
  controls->steeringWheel = &wheel;

  auto* keys = hud.AddComponent<DesktopDriveKeys>();
  keys->raceButton = controls->raceButton;
  keys->brakeButton = controls->brakeButton;
  keys->leftButton = controls->leftButton;
  keys->rightButton = controls->rightButton;
}

}  // namespace GameplayScene
