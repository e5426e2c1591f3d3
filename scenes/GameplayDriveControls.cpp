#include <string>

#include "gameplay/DesktopDriveKeys.h"
#include "gameplay/DriveInput.h"
#include "gameplay/OnScreenDriveControls.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DriveButton.h"
#include "scenes/GameplaySceneParts.h"

using platform::Engine;
using platform::Object;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace GameplayScene {

namespace {

// A caption key of nullptr marks a symbol that needs no translation.
platform::DriveButton* DriveButton(Engine& engine, Object& hud, const char* name, const UiBuilder::Rect& rect,
                                   const char* caption, glm::vec4 color, const char* captionKey = nullptr) {
  platform::Image& face = UiBuilder::Panel(engine, &hud, name, rect, color, "button");
  platform::Text& label = UiBuilder::Label(engine, &face.GetObject(), std::string(name) + " Caption",
                                           {Anchors::Centre, {0, 0}, rect.size}, caption, 40.0f);
  if (captionKey) UiBuilder::Localize(label, captionKey);
  return face.GetObject().AddComponent<platform::DriveButton>();
}

// The two-position gear lever beside the pedals: a track marked D and R with
// a handle whose picture shows the selected gear. A tap flips it (key M too,
// through DriveInput); its value change tells DriveInput to read it.
Object& BuildGearLever(Engine& engine, Object& hud, GameManager& game) {
  const UiBuilder::Rect rect{Anchors::BottomRight, {-400, 150}, {96, 200}};
  // The whole lever is the tap target, named after the operation it ends in.
  platform::Image& track = UiBuilder::Panel(engine, &hud, "GearBox", rect, Colors::Panel, "track");
  Object& lever = track.GetObject();
  UiBuilder::Label(engine, &lever, "GearForwardLabel", {Anchors::Top, {0, 22}, {80, 36}}, "D", 28.0f);
  UiBuilder::Label(engine, &lever, "GearReverseLabel", {Anchors::Bottom, {0, -22}, {80, 36}}, "R", 28.0f);
  auto* scrollbar = lever.AddComponent<platform::Scrollbar>();
  scrollbar->numberOfSteps = 2;
  platform::Image& handle = UiBuilder::Panel(
      engine, &lever, "GearHandle", {Anchors::Centre, {0, 0}, rect.size}, Colors::White, "lever_forward");
  DriveInput* drive = game.vehicleInput.Get();
  platform::Ref<DriveInput> driveRef = drive;
  scrollbar->onValueChanged.push_back([driveRef](float) {
    if (driveRef) driveRef->GearBox();
  });
  auto* flip = lever.AddComponent<platform::Button>();
  platform::Ref<platform::Scrollbar> leverRef = scrollbar;
  flip->onClick.push_back([leverRef] {
    if (leverRef) leverRef->SetValue(1.0f - leverRef->Value());
  });
  if (drive) {
    drive->gearScrollbar = scrollbar;
    drive->handleImage = &handle;
    // Phones reverse with the lever, as its picture says; a desktop backs up
    // by holding S at a standstill.
    drive->continuousForwardAndReverse = engine.device.runningPlatform != platform::Device::Platform::Phone;
  }
  return lever;
}

}  // namespace

// Steering bottom left, pedals bottom right, handbrake above them, the gear
// lever beside them; laid out so that none covers another, nor the parking
// gauge or the lift slider, from 4:3 to 19.5:9 and in portrait.
void BuildDriveControls(Engine& engine, Object& hud, GameManager& game) {
  auto* controls = hud.AddComponent<OnScreenDriveControls>();
  controls->input = game.vehicleInput;
  controls->leftButton = DriveButton(engine, hud, "SteerLeft", {Anchors::BottomLeft, {110, 120}, {150, 150}},
                                     "<", Colors::Secondary);
  controls->rightButton = DriveButton(engine, hud, "SteerRight",
                                      {Anchors::BottomLeft, {280, 120}, {150, 150}}, ">", Colors::Secondary);
  controls->brakeButton =
      DriveButton(engine, hud, "BrakePedal", {Anchors::BottomRight, {-270, 130}, {140, 200}}, "BRAKE",
                  Colors::Fail, "hud.brake");
  controls->raceButton =
      DriveButton(engine, hud, "RacePedal", {Anchors::BottomRight, {-110, 130}, {140, 200}}, "GAS",
                  Colors::Primary, "hud.gas");
  // As wide as the right edge allows short of the lift slider: "HANDBREMSE"
  // is one word and cannot wrap.
  controls->handbrakeButton =
      DriveButton(engine, hud, "Handbrake", {Anchors::BottomRight, {-160, 330}, {240, 88}}, "HAND",
                  Colors::Highlight, "hud.handbrake");
  platform::Slider& wheel =
      UiBuilder::Slider(engine, &hud, "SteeringWheel", {Anchors::BottomLeft, {195, 120}, {330, 110}});
  wheel.SetRange(-1.0f, 1.0f);
  wheel.SetValue(0.0f);
  wheel.GetObject().SetActive(false);  // shown when the wheel scheme is chosen
  controls->steeringWheel = &wheel;

  controls->gearLever = &BuildGearLever(engine, hud, game);

  // No vehicle has nitro and the driving input has no nitro control, so the
  // HUD has no nitro button and Shift does nothing.
  auto* keys = hud.AddComponent<DesktopDriveKeys>();
  keys->raceButton = controls->raceButton;
  keys->brakeButton = controls->brakeButton;
  keys->leftButton = controls->leftButton;
  keys->rightButton = controls->rightButton;
}

}  // namespace GameplayScene
