/*
 * Assembles vehicles from a VehicleDef. BuildVehicle makes the one that is driven, with physics,
 * drivetrain, views, driver, rules and lights; BuildVehicleModel makes only its drawn parts, and
 * ShowroomFiguresOf works out ratings and a camera position without creating anything. Both
 * builders draw through the same helpers, where LookOf turns a paint into a material name, colour
 * and look. In BuildVehicle the order matters: the controller is looked up after the drivetrain is
 * added, and the rules come late because they point at parts built before them.
 */
#include "gameplay/content/VehicleBuilder.h"

#include <algorithm>

#include "gameplay/CarController.h"
#include "gameplay/LevelTags.h"
#include "gameplay/VehicleLights.h"
#include "gameplay/content/BuildKit.h"
#include "gameplay/content/DriverBuilder.h"
#include "gameplay/content/DrivetrainBuilder.h"
#include "gameplay/content/MarkerBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRespawner.h"

using platform::Engine;
using platform::MeshShape;
using platform::Object;

namespace {

// The name is what the material is requested under, so two parts with the same paint ask for the
// same material.
struct PaintLook {
  const char* name;
  glm::vec4 color;
  MaterialLook look;
};

// Glass is the body colour darkened toward blue-black, so every car keeps
// its own tint through the windows.
PaintLook LookOf(Paint paint, const glm::vec4& body) {
  switch (paint) {
    case Paint::Body:
      return {"Body", body, {}};
    // Fifteen percent of the body colour over a fixed blue-black: a pure red body gives (0.23,
    // 0.10, 0.14) at 0.85 opacity. Body and Glass are the two paints that depend on the body
    // colour.
    case Paint::Glass:
      return {"Glass", glm::vec4(glm::vec3(body) * 0.15f + glm::vec3(0.08f, 0.1f, 0.14f), 0.85f),
              MaterialLook::SeeThrough(0.0f)};
    case Paint::Tyre:
      return {"Tyre", {0.05f, 0.05f, 0.05f, 1}, {}};
    case Paint::Rim:
      return {"Rim", {0.62f, 0.63f, 0.66f, 1}, {}};
    case Paint::Trim:
      return {"Trim", {0.12f, 0.12f, 0.13f, 1}, {}};
    case Paint::Lamp:
      return {"Lamp", {1.0f, 0.97f, 0.85f, 1}, MaterialLook::Glowing(0.6f)};
    case Paint::TailLamp:
      return {"Tail Lamp", {0.8f, 0.05f, 0.05f, 1}, MaterialLook::Glowing(0.4f)};
    case Paint::Metal:
      return {"Metal", {0.45f, 0.46f, 0.48f, 1}, {}};
    case Paint::Seat:
      return {"Seat", {0.15f, 0.14f, 0.13f, 1}, {}};
    case Paint::Container:
      return {"Container", {0.15f, 0.4f, 0.7f, 1}, MaterialLook::Textured("container")};
    case Paint::Crate:
      return {"Crate", {0.62f, 0.46f, 0.28f, 1}, MaterialLook::Textured("crate")};
  }
  return {"Part", glm::vec4(1.0f), {}};
}

// A part's own colour replaces the paint's colour but not its look, so a recoloured Lamp still
// glows at 0.6.
void BuildParts(Engine& engine, Object& parent, const std::vector<PartDef>& parts, const glm::vec4& body,
                MaterialSet& materials) {
  for (const PartDef& part : parts) {
    const PaintLook paint = LookOf(part.paint, body);
    Visual(engine, parent, part.name, part.shape, part.size,
           materials.Get(paint.name, part.color.value_or(paint.color), paint.look), part.placement.position,
           part.placement.Rotation());
  }
}

void BuildCollider(Engine& engine, Object& root, const ColliderDef& def) {
  // Each collider has a child node at the vehicle's origin, and its offset goes into the
  // collider's centre instead of the node's position.
  Object& o = Node(engine, root, def.name, glm::vec3(0.0f));
  // Held as the base type so that the centre is set in one place after the switch. Each kind must
  // assign it, because it is used there without a test.
  platform::Collider* collider = nullptr;
  switch (def.kind) {
    case ColliderDef::Kind::Box: {
      auto* box = o.AddComponent<platform::BoxCollider>();
      box->SetSize(def.size);
      collider = box;
      break;
    }
    case ColliderDef::Kind::Sphere: {
      auto* sphere = o.AddComponent<platform::SphereCollider>();
      sphere->SetRadius(def.radius);
      collider = sphere;
      break;
    }
    case ColliderDef::Kind::Capsule: {
      auto* capsule = o.AddComponent<platform::CapsuleCollider>();
      capsule->SetRadius(def.radius);
      capsule->SetHeight(def.height);
      collider = capsule;
      break;
    }
    case ColliderDef::Kind::Convex: {
      auto* hull = o.AddComponent<platform::MeshCollider>();
      hull->SetPoints(def.points);
      collider = hull;
      break;
    }
  }
  collider->SetCenter(def.center);
}

// A tyre with its rim; the wheel node is what the driving model will spin and steer.
void BuildWheel(Engine& engine, Object& root, const WheelDef& def, MaterialSet& materials,
                const glm::vec4& body) {
  // The cylinders are sized with their height in Y and turned by AlongX to lie along the axle. The
  // rim is 2 cm wider than the tyre, 1 cm out on each side, so that it shows: radius 0.35 and
  // width 0.2 give a tyre 0.7 across and a rim 0.434 across and 0.22 wide.
  Object& wheel = Node(engine, root, def.name, def.position);
  const float d = def.radius * 2.0f;
  const PaintLook tyre = LookOf(Paint::Tyre, body);
  const PaintLook rim = LookOf(Paint::Rim, body);
  Visual(engine, wheel, "Tyre", MeshShape::Cylinder, {d, def.width, d}, materials.Get(tyre.name, tyre.color),
         glm::vec3(0.0f), AlongX());
  Visual(engine, wheel, "Rim", MeshShape::Cylinder, {d * 0.62f, def.width + 0.02f, d * 0.62f},
         materials.Get(rim.name, rim.color), glm::vec3(0.0f), AlongX());
}

// Points along +Z so that turning the arrow node toward a target aims it.
Object& BuildArrow(Engine& engine, Object& root, const ArrowDef& def) {
  Object& arrow = Node(engine, root, "Arrow", def.position);
  // Made directly rather than taken from a MaterialSet, so the emission set on it belongs to this
  // arrow alone.
  auto material = platform::Material::Make("Guide Arrow", def.color);
  material->emission = 0.7f;
  // The head takes 40 percent of the length. For a length of 2 it reaches from 0.2 to 1.0 and the
  // shaft from -1.0 to 0.2, so they meet without a gap and the node, about which the arrow turns,
  // is in the middle.
  const float head = def.length * 0.4f;
  const float shaft = def.length - head;
  Visual(engine, arrow, "Arrow Head", MeshShape::Cone, {0.7f, head, 0.7f}, material,
         {0.0f, 0.0f, def.length * 0.5f - head * 0.5f}, AlongZ());
  Visual(engine, arrow, "Arrow Shaft", MeshShape::Box, {0.25f, 0.12f, shaft}, material,
         {0.0f, 0.0f, -def.length * 0.5f + shaft * 0.5f});
  return arrow;
}

// The fixed views the chase camera can switch to, and the rear-view mirror: a
// camera looking back, drawn as an inset at the top of the screen, shown
// while reverse is selected.
void AddViews(Engine& engine, Object& root, const VehicleDef& def, platform::VehicleController& controller) {
  for (const CameraViewDef& view : def.cameraViews) {
    // The view named "Chase" gets a fixed node name from a shared constant, which other code can
    // look up; the others are named after their view. Position and target are both in the
    // vehicle's own space.
    Object& node =
        Node(engine, root, view.name == "Chase" ? std::string(kChaseViewNode) : "CameraView " + view.name,
             view.position, platform::Transform::LookRotation(view.position, view.lookAt));
    node.AddComponent<platform::Camera>()->fieldOfView = view.fieldOfView;
    node.GetComponent<platform::Camera>()->SetEnabled(false);  // the chase camera moves to it instead
    // Kept in the order of the def, so an index into this list matches an index into
    // def.cameraViews.
    controller.cameraViews.push_back(&node);
  }
  if (!def.backMirror) return;
  Object& mirror = Node(engine, root, "BackMirror", def.backMirror->placement.position,
                        def.backMirror->placement.Rotation());
  auto* camera = mirror.AddComponent<platform::Camera>();
  camera->fieldOfView = def.backMirror->fieldOfView;
  camera->nearPlane = 0.3f;
  // A left edge of 0.36 and a width of 0.28 put the middle at 0.5, so the inset is centred across
  // the screen.
  camera->viewport = {0.36f, 0.71f, 0.28f, 0.13f};  // below the timer
  camera->mirrored = true;
  camera->depth = 1;
  // Starts hidden; the controller is given the node so that it can be shown later.
  mirror.SetActive(false);
  controller.backMirror = &mirror;
}

}  // namespace

// The shaped body: one renderer per piece of the mesh file, each with its paint.
void DrawBody(Engine& engine, Object& parent, const std::vector<BodyPiece>& body, const glm::vec4& colour,
              MaterialSet& materials, const glm::vec3& scale, const glm::vec3& offset) {
  // An empty body draws nothing here, which leaves the vehicle to be drawn from its parts and
  // wheels.
  for (size_t i = 0; i < body.size(); ++i) {
    const PaintLook paint = LookOf(body[i].paint, colour);
    // The box is a placeholder shape that gets a renderer made; the piece's own mesh replaces it
    // just below.
    platform::MeshRenderer& r = Visual(engine, parent, std::string("Body Mesh ") + paint.name, MeshShape::Box,
                                       scale, materials.Get(paint.name, paint.color, paint.look), offset);
    r.mesh = body[i].mesh;
    // Glass is left out of the shadows, as a see-through pane would otherwise throw a solid one.
    r.castShadows = body[i].paint != Paint::Glass;
  }
}

Object& BuildVehicle(Engine& engine, const VehicleDef& def, const std::vector<BodyPiece>& body) {
  MaterialSet materials;
  Object& root = engine.CreateObject(def.name.empty() ? "Vehicle" : def.name);
  root.SetTag(LevelTags::Player);
  root.AddComponent<platform::Rigidbody>()->SetMass(def.mass);
  root.AddComponent<platform::VehicleRespawner>();
  for (const ColliderDef& collider : def.colliders) BuildCollider(engine, root, collider);

  DrawBody(engine, root, body, def.color, materials);
  BuildParts(engine, root, def.parts, def.color, materials);
  for (const WheelDef& wheel : def.wheels) BuildWheel(engine, root, wheel, materials, def.color);
  // The drivetrain builder receives only the root and the def, so the wheel nodes have to be under
  // the root by now.
  AddDrivetrain(engine, root, def);

  // May be null when the drivetrain added no such controller. The views are then skipped, while
  // the driver is still built and is handed the null pointer.
  auto* controller = root.GetComponent<platform::VehicleController>();
  if (controller) AddViews(engine, root, def, *controller);
  if (def.driver) BuildDriver(engine, root, *def.driver, controller, materials);

  // The moving parts share one node, so the rules can move them together between the limits they
  // are given below.
  Object& mover = Node(engine, root, "Mover", def.mover.position);
  BuildParts(engine, mover, def.mover.parts, def.color, materials);

  // The player on the mini-map: an arrow high above the roof, over everything near it.
  auto mapArrow = materials.Get("Map Player", {1.0f, 1.0f, 1.0f, 1.0f}, MaterialLook::Glowing(1.0f));
  Object& marker = Node(engine, root, "Map Player", {0.0f, 14.0f, 0.0f});
  // Visual returns references, and their addresses are collected so that the loop can set up both
  // pieces. The head covers -1.2 to 2.4 along Z and the tail -2.7 to -0.5, so they overlap and
  // read as one arrow.
  for (platform::MeshRenderer* piece : {&Visual(engine, marker, "Map Arrow Head", MeshShape::Cone,
                                                {3.2f, 3.6f, 3.2f}, mapArrow, {0.0f, 0.0f, 0.6f}, AlongZ()),
                                        &Visual(engine, marker, "Map Arrow Tail", MeshShape::Box,
                                                {1.2f, 0.3f, 2.2f}, mapArrow, {0.0f, 0.0f, -1.6f})}) {
    // The map layer separates the arrow from the ordinary scenery, and without shadows it leaves
    // no dark patch on the ground from 14 m up.
    piece->layer = platform::RenderLayers::Map;
    piece->castShadows = false;
  }

  // Added after the mover, and its pointers refer to objects under this same root.
  auto* rules = root.AddComponent<CarController>();
  rules->arrow = &BuildArrow(engine, root, def.arrow);
  rules->moverPart = &mover;
  rules->moverPartMin = def.mover.min;
  rules->moverPartMax = def.mover.max;
  rules->coinsPsPos = def.coinsPsPos;
  rules->failParticle =
      &BuildBurst(engine, root, "FailParticle", {0.0f, 0.8f, 0.0f}, {1.0f, 0.35f, 0.1f, 1.0f}, 0.6f, 30);
  rules->redMat = platform::Material::Make("Hurdle Flash", {0.95f, 0.05f, 0.05f, 1.0f});
  rules->redMat->emission = 0.5f;
  // The tail lamps' material is this vehicle's own (each build has its own set).
  const PaintLook tail = LookOf(Paint::TailLamp, def.color);
  // Asked for with the same name, colour and look that DrawBody and BuildParts use for this paint,
  // so the set hands back the material the lamps are drawn with. A change to one of these calls
  // has to be made in all of them.
  root.AddComponent<VehicleLights>()->tailLamps = materials.Get(tail.name, tail.color, tail.look);
  return root;
}

// Repeats the drawing steps of BuildVehicle without body, colliders, controller or cameras, so the
// model does not drive. A drawn piece added there must be added here too if it should show on the
// model.
Object& BuildVehicleModel(Engine& engine, const VehicleDef& def, const std::vector<BodyPiece>& body) {
  MaterialSet materials;
  Object& root = engine.CreateObject((def.name.empty() ? std::string("Vehicle") : def.name) + " Model");
  DrawBody(engine, root, body, def.color, materials);
  BuildParts(engine, root, def.parts, def.color, materials);
  for (const WheelDef& wheel : def.wheels) BuildWheel(engine, root, wheel, materials, def.color);
  Object& mover = Node(engine, root, "Mover", def.mover.position);
  BuildParts(engine, mover, def.mover.parts, def.color, materials);
  return root;
}

ShowroomFigures ShowroomFiguresOf(const VehicleDef& def) {
  // The vehicle's extent decides how far back the camera stands.
  glm::vec3 extent(1.0f, 1.5f, 2.0f);
  // Half sizes measured from the vehicle's origin, starting at a minimum that also serves a def
  // without parts. A part 1 m long at z = -2.5 raises extent.z to 3. Rotation, wheels and the body
  // mesh are not counted.
  for (const PartDef& part : def.parts)
    extent = glm::max(extent, glm::abs(part.placement.position) + part.size * 0.5f);
  ShowroomFigures f;
  // A rating given in the def is used as it is; only the derived one is held between 0.15 and 1. A
  // top speed of 21 gives 0.7, and 30 or more gives 1.
  f.race = def.showroom.race.value_or(std::clamp(def.drive.maxSpeed / 30.0f, 0.15f, 1.0f));
  // Braking torque per unit of mass: 2400 over 1500 is 1.6, and divided by 3.2 it rates 0.5. The
  // mass must not be zero.
  f.brake = def.showroom.brake.value_or(std::clamp(def.drive.brakeTorque / def.mass / 3.2f, 0.15f, 1.0f));
  // Half the rating comes from the steering angle and half from low weight: 36 degrees and a mass
  // of 1500 give 0.4 + 0.375 = 0.775.
  f.handling = def.showroom.handling.value_or(
      std::clamp(0.5f * def.drive.maxSteerDegrees / 45.0f + 0.5f * (1.0f - def.mass / 6000.0f), 0.15f, 1.0f));
  f.rig = def.showroom.rig.value_or(glm::vec3(0.0f, extent.y * 0.45f, 0.0f));
  // A three-quarter view from in front, far enough to fit the longest side.
  const float distance = std::max({extent.z, extent.x, extent.y}) * 2.0f + 1.5f;
  // With the minimum extent the distance is 2 * 2 + 1.5 = 5.5, which puts the camera at (0, 1.32,
  // 5.5). The height grows with the distance, so the viewing angle stays the same for larger
  // vehicles.
  f.camera = def.showroom.camera.value_or(glm::vec3(0.0f, 0.24f, 1.0f) * distance);
  return f;
}
