#include <glm/gtc/quaternion.hpp>

#include "gameplay/MiniMapCam.h"
#include "gameplay/VehicleCamera.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/vehicle/FollowCamera.h"
#include "scenes/GameplaySceneParts.h"

using platform::Engine;
using platform::Object;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace GameplayScene {

namespace {

constexpr float kMapDiameter = 220.0f;   // reference pixels on the HUD
constexpr float kMapHalfHeight = 38.0f;  // metres from the map's centre to its edge
constexpr int kMapTexturePixels = 320;   // sharp at the reference size and a little above

}  // namespace

// The camera looks straight down with north (+Z) at the top, over the world
// and the marks only maps show; it draws into a texture the HUD shows cut
// round, under a thin frame.
void BuildMiniMap(Engine& engine, Object& hud) {
  auto texture = std::make_shared<platform::RenderTexture>();
  texture->name = "MiniMap";
  texture->size = {kMapTexturePixels, kMapTexturePixels};

  Object& cameraObject = engine.CreateObject("MiniMapCamera");
  cameraObject.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  auto* camera = cameraObject.AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kMapHalfHeight;
  camera->nearPlane = 0.5f;
  camera->farPlane = 60.0f;
  camera->cullingMask = platform::RenderLayers::World | platform::RenderLayers::Map;
  camera->targetTexture = texture;
  cameraObject.AddComponent<MiniMapCam>();

  const UiBuilder::Rect rect{Anchors::TopLeft, {130, -250}, {kMapDiameter, kMapDiameter}};
  Object& map = UiBuilder::Element(engine, &hud, "MiniMap", rect);
  auto* view = map.AddComponent<platform::RawImage>();
  view->texture = texture;
  view->round = true;
  UiBuilder::Panel(engine, &map, "MiniMapFrame",
                   {Anchors::Centre, {0, 0}, {kMapDiameter + 8, kMapDiameter + 8}}, Colors::White,
                   "thin_ring");
}

// Steps the chase camera through the vehicle's fixed views, as key C does.
void BuildCameraButton(Engine& engine, Object& hud, GameManager& game) {
  platform::Ref<VehicleCamera> camera =
      game.followCamera ? game.followCamera->GetObject().GetComponent<VehicleCamera>() : nullptr;
  platform::Button& button =
      UiBuilder::Button(engine, &hud, "CameraSwitch", {Anchors::TopRight, {-64, -210}, {88, 88}}, "",
                        Colors::Secondary, [camera] {
                          if (camera) camera->CameraSwitch();
                        });
  UiBuilder::Panel(engine, &button.GetObject(), "CameraIcon", {Anchors::Centre, {0, 0}, {56, 56}},
                   Colors::White, "camera");
}

}  // namespace GameplayScene
