#include "scenes/GameplayScene.h"

#include "ads/Adscaller_Kest.h"
#include "gameplay/CameraFlyController.h"
#include "gameplay/DriveInput.h"
#include "gameplay/GameManager.h"
#include "gameplay/ScreenShotTaker.h"
#include "gameplay/VehicleCamera.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/vehicle/CameraClearance.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/AdPlacements.h"
#include "scenes/GameplaySceneParts.h"
#include "scenes/LoadingPanel.h"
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
  camera.AddComponent<platform::CameraClearance>();  // after the follow camera: it corrects where that put it
  // Its fixed views (key C, the HUD's camera button) ride on the follow camera.
  camera.AddComponent<VehicleCamera>();
  Object& checkpointEffect = engine.CreateObject("CheckPointPS");
  auto* checkpointPS = checkpointEffect.AddComponent<platform::ParticleEffect>();
  checkpointPS->color = {0.18f, 0.8f, 0.25f, 1.0f};
  game.checkPointPS = checkpointPS;
  Object& giftEffect = engine.CreateObject("CoinsPS");
  auto* coinsPS = giftEffect.AddComponent<platform::ParticleEffect>();
  coinsPS->color = Colors::Highlight;
  game.coinsPS = coinsPS;
  game.vehicleInput = engine.CreateObject("VehicleInput").AddComponent<DriveInput>();
  // A development aid, on F12 rather than A: A steers, and every turn to the
  // left would write a picture twice the size of the screen.
  engine.CreateObject("ScreenShotTaker").AddComponent<ScreenShotTaker>()->key = "F12";
  Object& adsCallerEnd = engine.CreateObject("AdsCallerEnd");
  // A plain object the game enables just before it leaves the scene: no loading panel to show.
  AddAdPlacement(engine, adsCallerEnd, Adscaller_Kest::AdLocation::GameEnd, false);
  adsCallerEnd.SetActive(false);
  game.adsCallerEnd = &adsCallerEnd;
}

}  // namespace

std::vector<platform::SceneStep> GameplaySceneSteps() {
  // What the parts of one load hand on to each other. Staged objects are not
  // destroyed while their load runs, but a superseded load drops them: hence refs.
  struct Build {
    platform::Ref<GameManager> game;
    platform::Ref<Object> canvas;
    platform::Ref<Object> hud;
  };
  auto build = std::make_shared<Build>();
  auto with = [build](void (*part)(Engine&, Build&)) -> platform::SceneStep {
    return [build, part](Engine& engine) {
      if (build->game) part(engine, *build);
    };
  };
  return {
      [build](Engine& engine) {
        build->game = engine.CreateObject("GameManager").AddComponent<GameManager>();
        LoadContent(engine, *build->game);
      },
      with([](Engine& engine, Build& b) { BuildCameraEffectsAndInput(engine, *b.game); }),
      with([](Engine& engine, Build& b) {
        Object& canvas =
            UiBuilder::Element(engine, nullptr, "Canvas", {UiBuilder::Anchors::Centre, {0, 0}, {1280, 720}});
        b.canvas = &canvas;
        b.hud = &GameplayScene::BuildHud(engine, canvas, *b.game);
      }),
      with([](Engine& engine, Build& b) {
        if (!b.hud || !b.canvas) return;
        GameplayScene::BuildDriveControls(engine, *b.hud, *b.game);
        GameplayScene::BuildLessonPrompt(engine, *b.hud, *b.game);
        b.hud->SetActive(false);
        GameplayScene::BuildPanels(engine, *b.canvas, *b.game);
        b.game->loadingPanel = &BuildLoadingPanel(engine, *b.canvas);
      }),
  };
}

void AddFlyCamera(Engine& engine) {
  Object& fly = engine.CreateObject("FlyCamera");
  fly.AddComponent<platform::Camera>()->depth = 10;
  auto* controller = fly.AddComponent<CameraFlyController>();
  controller->startFrom = engine.FindObject("MainCamera");
}
