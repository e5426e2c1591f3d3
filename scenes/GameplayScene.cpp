#include "scenes/GameplayScene.h"

#include "ads/Adscaller_Kest.h"
#include "gameplay/DriveInput.h"
#include "gameplay/GameManager.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/GameplaySceneParts.h"
#include "scenes/UiBuilder.h"

using platform::Engine;
using platform::Object;
namespace Colors = UiBuilder::Colors;

namespace {

void LoadContent(Engine& engine, GameManager& game) {
  game.vehicleTemplates = LoadVehicleTemplates();
  game.parkingLevelTemplates = LoadLevelTemplates("city");
  game.portLevelTemplates = LoadLevelTemplates("port");
  game.freeModeTemplate = LoadFreeModeTemplate();
  const Pose spawn = LoadFreeModeSpawn();
  Object& freeModePos = engine.CreateObject("FreeModePos");
  freeModePos.GetTransform().SetPositionAndRotation(
      spawn.position, glm::angleAxis(glm::radians(spawn.yawDegrees), glm::vec3(0, 1, 0)));
  game.freeModePos = &freeModePos;
}

void BuildCameraEffectsAndInput(Engine& engine, GameManager& game) {
  Object& camera = engine.CreateObject("MainCamera");
  camera.AddComponent<platform::Camera>();
  game.followCamera = camera.AddComponent<platform::FollowCamera>();
  Object& checkpointEffect = engine.CreateObject("CheckPointPS");
  auto* checkpointPS = checkpointEffect.AddComponent<platform::ParticleEffect>();
  checkpointPS->color = {0.18f, 0.8f, 0.25f, 1.0f};
  game.checkPointPS = checkpointPS;
  Object& giftEffect = engine.CreateObject("CoinsPS");
  auto* coinsPS = giftEffect.AddComponent<platform::ParticleEffect>();
  coinsPS->color = Colors::Highlight;
  game.coinsPS = coinsPS;
  game.vehicleInput = engine.CreateObject("VehicleInput").AddComponent<DriveInput>();
  Object& adsCallerEnd = engine.CreateObject("AdsCallerEnd");
  adsCallerEnd.AddComponent<Adscaller_Kest>();
  adsCallerEnd.SetActive(false);
  game.adsCallerEnd = &adsCallerEnd;
}

}  // namespace

void BuildGameplayScene(Engine& engine) {
  GameManager& game = *engine.CreateObject("GameManager").AddComponent<GameManager>();
  LoadContent(engine, game);
  BuildCameraEffectsAndInput(engine, game);
  Object& canvas =
      UiBuilder::Element(engine, nullptr, "Canvas", {UiBuilder::Anchors::Centre, {0, 0}, {1280, 720}});
  Object& hud = GameplayScene::BuildHud(engine, canvas, game);
  GameplayScene::BuildDriveControls(engine, hud, game);
  hud.SetActive(false);
  GameplayScene::BuildPanels(engine, canvas, game);
}
