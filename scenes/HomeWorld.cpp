#include <algorithm>
#include <string>

#include "gameplay/content/BuildKit.h"
#include "gameplay/content/ContentTemplates.h"
#include "gameplay/content/SceneryBuilder.h"
#include "gameplay/content/VehicleBuilder.h"
#include "menus/CamRotate.h"
#include "menus/SelectionCamera.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "scenes/HomeSceneParts.h"

using platform::Engine;
using platform::MeshShape;
using platform::Object;

namespace HomeScene {

namespace {

// The car park lies north of the showroom floor; the rig looks over it until
// the showroom opens.
constexpr glm::vec3 kCarParkCentre{0.0f, 0.0f, 34.0f};
// At this rate a full turn takes 360 / 6 = 60 seconds.
constexpr float kOrbitDegreesPerSecond = 6.0f;

Placement At(glm::vec3 position, float yaw = 0.0f) {
  Placement p;
  p.position = position;
  p.eulerDegrees = {0.0f, yaw, 0.0f};
  return p;
}

BlockDef Block(BlockKind kind, glm::vec3 position, glm::vec3 size, std::optional<glm::vec4> color = {}) {
  BlockDef b;
  b.kind = kind;
  b.placement = At(position);
  b.size = size;
  b.color = color;
  return b;
}

SceneryDef CarPark() {
  SceneryDef s;
  s.blocks.push_back(Block(BlockKind::Ground, {0, -1, 20}, {200, 1, 200}));
  s.blocks.push_back(Block(BlockKind::Road, kCarParkCentre, {46, 0.02f, 30}));
  s.blocks.push_back(Block(BlockKind::Grass, {-40, 0, 20}, {30, 0.02f, 90}));
  s.blocks.push_back(Block(BlockKind::Grass, {40, 0, 20}, {30, 0.02f, 90}));
  // Bays along both long sides, facing the aisle.
  for (int side = -1; side <= 1; side += 2) {
    const float z = kCarParkCentre.z + 10.0f * static_cast<float>(side);
    for (int i = 0; i <= 8; ++i) {
      const float x = -20.0f + 5.0f * static_cast<float>(i);
      LineDef line;
      line.from = {x, 0, z - 4.5f};
      line.to = {x, 0, z + 4.5f};
      s.lines.push_back(line);
    }
  }
  const glm::vec4 paints[] = {{0.85f, 0.85f, 0.88f, 1},
                              {0.15f, 0.15f, 0.18f, 1},
                              {0.75f, 0.12f, 0.1f, 1},
                              {0.2f, 0.35f, 0.65f, 1},
                              {0.9f, 0.75f, 0.2f, 1}};
  // The menu camera circles 16 m out from the centre, looking in: a car in a
  // bay inside that circle passes a few metres under it and fills an edge of
  // the view. So the cars stand outside it, in the end bays and at the far end
  // of the aisle, where the camera sees them across the car park.
  const Placement spots[] = {
      At({-17.5f, 0, kCarParkCentre.z - 10.0f}), At({17.5f, 0, kCarParkCentre.z + 10.0f}, 180.0f),
      At({17.5f, 0, kCarParkCentre.z - 10.0f}), At({-21.0f, 0, kCarParkCentre.z + 1.5f}, 90.0f),
      At({-17.5f, 0, kCarParkCentre.z + 10.0f}, 180.0f)};
  for (int k = 0; k < 5; ++k) {
    ParkedVehicleDef car;
    car.model = k == 3 ? ParkedModel::Van : ParkedModel::Car;
    car.placement = spots[k];
    car.color = paints[k];
    s.vehicles.push_back(car);
  }
  // A row of buildings behind the car park and one on each side.
  s.blocks.push_back(
      Block(BlockKind::Building, {-26, 0, 66}, {30, 14, 16}, glm::vec4(0.78f, 0.72f, 0.62f, 1)));
  s.blocks.push_back(Block(BlockKind::Building, {6, 0, 70}, {26, 22, 18}, glm::vec4(0.62f, 0.68f, 0.74f, 1)));
  s.blocks.push_back(Block(BlockKind::Building, {34, 0, 64}, {22, 10, 14}, glm::vec4(0.7f, 0.72f, 0.76f, 1)));
  s.blocks.push_back(Block(BlockKind::Building, {-62, 0, 30}, {18, 16, 40}, glm::vec4(0.7f, 0.7f, 0.68f, 1)));
  s.blocks.push_back(Block(BlockKind::Building, {62, 0, 28}, {18, 12, 36}, glm::vec4(0.74f, 0.7f, 0.64f, 1)));
  // The showroom hall behind the turntable.
  s.blocks.push_back(Block(BlockKind::Building, {0, 0, -26}, {60, 16, 12}, glm::vec4(0.86f, 0.88f, 0.9f, 1)));
  return s;
}

// The crown is 3.4 high and centred at 3.6, so it begins at 1.9, below the trunk's top at 2.2, and
// no gap shows between them.
void Tree(Engine& engine, Object& parent, MaterialSet& materials, glm::vec3 at, int n) {
  Object& tree = Node(engine, parent, "Tree " + std::to_string(n), at);
  Visual(engine, tree, "Trunk", MeshShape::Cylinder, {0.35f, 2.2f, 0.35f},
         materials.Get("Trunk", {0.4f, 0.28f, 0.18f, 1}), {0, 1.1f, 0});
  Visual(engine, tree, "Crown", MeshShape::Sphere, {3.0f, 3.4f, 3.0f},
         materials.Get("Leaves", {0.22f, 0.5f, 0.22f, 1}), {0, 3.6f, 0});
}

void Lamp(Engine& engine, Object& parent, MaterialSet& materials, glm::vec3 at, int n) {
  Object& lamp = Node(engine, parent, "Lamp " + std::to_string(n), at);
  Visual(engine, lamp, "Post", MeshShape::Cylinder, {0.18f, 6.0f, 0.18f},
         materials.Get("Steel", {0.3f, 0.32f, 0.35f, 1}), {0, 3.0f, 0});
  Visual(engine, lamp, "Light", MeshShape::Box, {0.9f, 0.2f, 0.4f},
         materials.Get("Lamp Glow", {1.0f, 0.95f, 0.8f, 1}, MaterialLook::Glowing(0.8f)), {0, 6.0f, 0.3f});
}

// A dark disc with a glowing amber rim on a pale showroom floor.
glm::vec3 Turntable(Engine& engine, Object& parent, MaterialSet& materials) {
  Object& floor = Node(engine, parent, "ShowroomFloor", {0, 0, 0});
  Visual(engine, floor, "Floor", MeshShape::Box, {26, 0.06f, 22},
         materials.Get("Showroom Floor", {0.78f, 0.8f, 0.84f, 1}, MaterialLook::Textured("paving")),
         {0, 0.03f, -4});
  constexpr float kTop = 0.36f;
  // A glowing disc just wider than the top shows as a lit rim around it.
  Visual(engine, floor, "TurntableRim", MeshShape::Cylinder, {8.8f, 0.26f, 8.8f},
         materials.Get("Turntable Rim", {1.0f, 0.7f, 0.1f, 1}, MaterialLook::Glowing(0.9f)), {0, 0.16f, 0});
  // Centred half its height below kTop, so the upper face lies exactly at 0.36. The rim ends at
  // 0.16 + 0.13 = 0.29, which keeps it below the surface the vehicles stand on.
  Visual(engine, floor, "Turntable", MeshShape::Cylinder, {8.4f, 0.3f, 8.4f},
         materials.Get("Turntable", {0.16f, 0.17f, 0.2f, 1}), {0, kTop - 0.15f, 0});
  for (int i = 0; i < 4; ++i) {
    const float x = -9.0f + 6.0f * static_cast<float>(i);
    Lamp(engine, floor, materials, {x, 0, -8.5f}, i);
  }
  return {0.0f, kTop, 0.0f};
}

}  // namespace

World BuildWorld(Engine& engine, const std::vector<VehicleDef>& vehicles) {
  World world;
  MaterialSet materials;
  Object& root = engine.CreateObject("HomeWorld");
  BuildScenery(engine, root, CarPark(), materials, LoadParkedBodies());
  for (int i = 0; i < 6; ++i) {
    // Three trees stand on each side, at z = 14, 28 and 42. An x of 28 falls on the grass strips,
    // which cover 25 to 55.
    const float x = i < 3 ? -28.0f : 28.0f;
    Tree(engine, root, materials, {x, 0, 14.0f + 14.0f * static_cast<float>(i % 3)}, i);
  }
  for (int i = 0; i < 4; ++i)
    Lamp(engine, root, materials, {i < 2 ? -24.0f : 24.0f, 0, kCarParkCentre.z + (i % 2 ? 8.0f : -8.0f)},
         10 + i);
  world.turntable = Turntable(engine, root, materials);

  // All models share one spot and differ only in being active, so the first alone is on view at
  // the start. Their order must follow `vehicles`, because the showroom uses the same index for
  // its figures. An empty list gives no models.
  for (size_t i = 0; i < vehicles.size(); ++i) {
    Object& model = BuildVehicleModel(engine, vehicles[i], LoadVehicleBody(vehicles[i]));
    model.GetTransform().SetPositionAndRotation(world.turntable, Yaw(-30.0f));
    model.SetActive(i == 0);
    world.models.push_back(&model);
  }

  // The rig starts over the car park; the orbit pivot turns it slowly.
  Object& pivot = engine.CreateObject("MenuOrbitPivot");
  Object& rigObject = engine.CreateObject("MenuCameraRig");
  rigObject.GetTransform().SetPosition(kCarParkCentre + glm::vec3(0, 1.5f, 0));
  world.rig = rigObject.AddComponent<SelectionCamera>();
  auto* orbit = rigObject.AddComponent<CamRotate>();
  orbit->camObj = &rigObject;
  orbit->target = &pivot;
  orbit->speed = kOrbitDegreesPerSecond;

  Object& camera = engine.CreateObject("MenuCamera", &rigObject.GetTransform());
  camera.AddComponent<platform::Camera>()->fieldOfView = 50.0f;
  // Along the same line as the showroom's views, so one look rotation serves both.
  const glm::vec3 overview = glm::vec3(0.0f, 0.24f, 1.0f) * 16.0f;
  // The offset is (0, 3.84, 16), so with the rig unturned at (0, 1.5, 34) the camera starts at (0,
  // 5.34, 50), looking about 13.5 degrees down at the rig's centre. Changing the factor 16 alters
  // the distance but not the rotation.
  camera.GetTransform().SetLocalPositionAndRotation(
      overview, platform::Transform::LookRotation(overview, glm::vec3(0)));
  world.camera = &camera.GetTransform();
  return world;
}

}  // namespace HomeScene
