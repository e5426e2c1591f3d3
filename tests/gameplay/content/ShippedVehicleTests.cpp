#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include "gameplay/CarController.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRespawner.h"
#include "tests/gameplay/content/ContentTestSupport.h"
#include "tests/gameplay/content/LevelInspection.h"

using platform::Engine;
using platform::Object;

namespace {

// Counts at most one renderer per object and recurses through the children, so zero means that
// nothing in the whole subtree has a mesh to draw.
size_t RenderersUnder(Object& o) {
  size_t n = o.GetComponent<platform::MeshRenderer>() ? 1 : 0;
  for (platform::Transform* child : o.GetTransform().Children()) n += RenderersUnder(child->GetObject());
  return n;
}

// A vehicle's side view as the player sees it: the height of its top edge at
// evenly spaced stations from its rear to its front (body mesh, parts and
// wheels), and its length over everything.
struct SideView {
  float length = 0.0f;
  std::vector<float> top;
};

SideView SideViewOf(const VehicleDef& def, const std::vector<BodyPiece>& body) {
  constexpr int kStations = 32;
  std::vector<glm::vec3> points;
  for (const BodyPiece& piece : body)
    if (piece.mesh) points.insert(points.end(), piece.mesh->positions.begin(), piece.mesh->positions.end());
  for (const PartDef& part : def.parts)
    for (float dz : {-0.5f, 0.0f, 0.5f})  // the box's top edge (turned parts: near enough)
      points.push_back(part.placement.position + glm::vec3(0, part.size.y * 0.5f, part.size.z * dz));
  for (const WheelDef& wheel : def.wheels)
    for (float dz : {-1.0f, 0.0f, 1.0f})
      points.push_back(wheel.position + glm::vec3(0, dz == 0.0f ? wheel.radius : 0.0f, dz * wheel.radius));
  float rear = 1e9f, front = -1e9f;
  for (const glm::vec3& p : points) {
    rear = std::min(rear, p.z);
    front = std::max(front, p.z);
  }
  SideView view;
  view.length = front - rear;
  view.top.assign(kStations, 0.0f);
  for (const glm::vec3& p : points) {
    const int station =
        std::clamp(static_cast<int>((p.z - rear) / view.length * kStations), 0, kStations - 1);
    view.top[static_cast<size_t>(station)] = std::max(view.top[static_cast<size_t>(station)], p.y);
  }
  // A station no point fell in takes its neighbour's height.
  for (size_t i = 1; i < view.top.size(); ++i)
    if (view.top[i] == 0.0f) view.top[i] = view.top[i - 1];
  return view;
}

}  // namespace

// Each vehicle is told from every other by its outline alone: two side views
// are the same when their lengths and their top edges (compared at the same
// share of the length) are within 12 cm everywhere.
TEST_F(ShippedContent, NoTwoVehiclesShareASilhouette) {
  const std::vector<VehicleDef> defs = LoadVehicleDefs();
  ASSERT_EQ(defs.size(), 17u);
  std::vector<SideView> views;
  for (const VehicleDef& def : defs) views.push_back(SideViewOf(def, LoadVehicleBody(def)));
  for (size_t a = 0; a < defs.size(); ++a)
    for (size_t b = a + 1; b < defs.size(); ++b) {
      float difference = std::fabs(views[a].length - views[b].length);
      for (size_t i = 0; i < views[a].top.size(); ++i)
        difference = std::max(difference, std::fabs(views[a].top[i] - views[b].top[i]));
      EXPECT_GT(difference, 0.12f) << defs[a].name << " and " << defs[b].name << " share a silhouette";
    }
  // A low sports car is told from a tall SUV at a glance.
  const auto roof = [&](const std::string& name) {
    for (size_t i = 0; i < defs.size(); ++i)
      if (defs[i].name == name) return *std::max_element(views[i].top.begin(), views[i].top.end());
    return 0.0f;
  };
  EXPECT_LT(roof("Sports Car") * 1.4f, roof("SUV"));
}

// Far away (and in the mini-map) a car is drawn with its coarse body: it
// must keep the car's size, piece by piece, while costing far fewer
// triangles. Only a forklift, small as it is and never parked, goes without one.
TEST_F(ShippedContent, EveryCarHasACoarseBodyOfItsSize) {
  const auto bounds = [](const platform::Mesh& mesh) {
    std::pair<glm::vec3, glm::vec3> box{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (const glm::vec3& p : mesh.positions) box = {glm::min(box.first, p), glm::max(box.second, p)};
    return box;
  };
  for (const VehicleDef& def : LoadVehicleDefs()) {
    SCOPED_TRACE(def.name);
    const std::vector<BodyPiece> body = LoadVehicleBody(def);
    ASSERT_FALSE(body.empty());
    if (def.name.find("Forklift") != std::string::npos) {
      EXPECT_EQ(body.front().mesh->coarse, nullptr);
      continue;
    }
    size_t fine = 0, coarse = 0;
    for (const BodyPiece& piece : body) {
      ASSERT_NE(piece.mesh->coarse, nullptr) << "every piece, or the far car lacks one";
      fine += piece.mesh->indices.size() / 3;
      coarse += piece.mesh->coarse->indices.size() / 3;
      // The body, its glass and lamps: each where and as large as near by,
      // so a far car neither thins out nor swells. (The trim loses its thin
      // lines, so it spans less.)
      if (piece.paint == Paint::Trim) continue;
      const auto [nearMin, nearMax] = bounds(*piece.mesh);
      const auto [farMin, farMax] = bounds(*piece.mesh->coarse);
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(farMin[axis], nearMin[axis], 0.03f) << "axis " << axis;
        EXPECT_NEAR(farMax[axis], nearMax[axis], 0.03f) << "axis " << axis;
      }
    }
    EXPECT_LE(coarse * 3, fine);
  }
  // The car park's models among them.
  for (const std::vector<BodyPiece>& car : LoadParkedBodies().cars)
    for (const BodyPiece& piece : car) EXPECT_NE(piece.mesh->coarse, nullptr);
}

TEST_F(ShippedContent, TheShowroomHasSeventeenVehiclesInRisingPrices) {
  const std::vector<VehicleDef> defs = LoadVehicleDefs();
  ASSERT_EQ(defs.size(), 17u) << "13 city vehicles and 4 for the port";
  EXPECT_EQ(defs[0].price, 0) << "the first vehicle is free";
  // Prices rise along the city cars and start again low for the port's
  // vehicles: a new player buys the first truck with a few port levels' pay.
  constexpr size_t kFirstPortVehicle = 13;
  for (size_t i = 1; i < defs.size(); ++i) {
    if (i != kFirstPortVehicle) {
      EXPECT_GT(defs[i].price, defs[i - 1].price) << "later vehicles cost more";
    }
    EXPECT_GT(defs[i].videosToUnlock, 0);
  }
  std::vector<std::string> errors;
  const std::vector<ShippedLevel> port = ReadLevels("port", errors);
  ASSERT_GE(port.size(), 5u);
  int firstLevelsPay = 0;
  for (size_t level = 0; level < 5; ++level) firstLevelsPay += port[level].def.reward;
  EXPECT_LE(defs[kFirstPortVehicle].price, firstLevelsPay)
      << "a truck within the first five port levels' rewards";
  EXPECT_NEAR(defs[14].mover.max, 1.6f, 0.2f);
  EXPECT_EQ(defs[14].mover.min, 0.0f);
  std::set<std::tuple<float, float, float>> bars;
  for (const VehicleDef& def : defs) {
    SCOPED_TRACE(def.name);
    ASSERT_TRUE(def.showroom.race && def.showroom.brake && def.showroom.handling)
        << "each file states its bars";
    bars.insert({*def.showroom.race, *def.showroom.brake, *def.showroom.handling});
    EXPECT_TRUE(def.showroom.rig && def.showroom.camera);
    EXPECT_FALSE(def.mesh.empty()) << "a shaped body, not stacked boxes";
  }
  EXPECT_EQ(bars.size(), defs.size()) << "the bars tell every vehicle apart";
  for (const VehicleDef& def : defs) {
    SCOPED_TRACE(def.name);
    EXPECT_GE(def.wheels.size(), 4u);
    bool steers = false, drives = false;
    for (const WheelDef& w : def.wheels) {
      steers |= w.steer;
      drives |= w.drive;
      EXPECT_NEAR(w.position.y, w.radius, 1e-4f) << w.name << " stands on the ground";
    }
    EXPECT_TRUE(steers && drives);
    EXPECT_GT(def.drive.maxSpeed, 0.0f);
    EXPECT_FALSE(def.cameraViews.empty());
  }
}

TEST_F(ShippedContent, VehiclesBuildWithABodyTheRulesAndAMover) {
  const std::vector<VehicleDef> defs = LoadVehicleDefs();
  const std::vector<platform::ObjectTemplate> templates = LoadVehicleTemplates();
  ASSERT_EQ(templates.size(), defs.size());
  for (size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(templates[i].name);
    Engine engine;
    Object& car = templates[i].Instantiate(engine);
    EXPECT_EQ(car.Tag(), "Player");
    auto* body = car.GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), defs[i].mass);
    EXPECT_NE(car.GetComponent<platform::VehicleRespawner>(), nullptr) << "the respawn button needs it";
    auto* solid = car.GetComponentInChildren<platform::Collider>();
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->IsTrigger());
    // The collider must act on the root's own body, the one whose mass was checked above.
    EXPECT_EQ(solid->AttachedRigidbody(), body);

    auto* rules = car.GetComponent<CarController>();
    ASSERT_NE(rules, nullptr);
    ASSERT_TRUE(rules->arrow);
    EXPECT_TRUE(rules->arrow->GetTransform().IsChildOf(car.GetTransform()));
    EXPECT_GT(RenderersUnder(*rules->arrow), 0u);
    EXPECT_GT(rules->arrow->GetTransform().LocalPosition().y, 2.0f) << "floats above the roof";
    // A mover is required on every vehicle, including those that show nothing for it; its range
    // must not be empty and it starts at the lower end.
    ASSERT_TRUE(rules->moverPart);
    EXPECT_LT(rules->moverPartMin, rules->moverPartMax);
    EXPECT_FLOAT_EQ(rules->moverPart->GetTransform().LocalPosition().y, rules->moverPartMin)
        << "the mover starts lowered";
    ASSERT_TRUE(rules->failParticle);
    ASSERT_TRUE(rules->redMat);
    EXPECT_GT(rules->redMat->color.r, 0.8f);
    EXPECT_LT(rules->redMat->color.g, 0.2f);
    for (const char* wheel : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"})
      EXPECT_NE(car.FindChild(wheel), nullptr) << wheel;

    // The package's two fields the game adds: the fixed views and the mirror.
    auto* controller = car.GetComponent<platform::VehicleController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(defs[i].driver) << "every vehicle has someone at the wheel";
    // The build adds one view to those in the file, so a file listing three views gives a
    // controller with four.
    EXPECT_EQ(controller->cameraViews.size(), defs[i].cameraViews.size() + 1)
        << "the file's views and the cabin";
    for (const auto& view : controller->cameraViews) {
      ASSERT_TRUE(view);
      EXPECT_TRUE(view->GetTransform().IsChildOf(car.GetTransform())) << "views move with the vehicle";
    }
    ASSERT_TRUE(controller->backMirror);
    EXPECT_FALSE(controller->backMirror->ActiveSelf()) << "hidden until reverse is selected";
    auto* mirror = controller->backMirror->GetComponent<platform::Camera>();
    ASSERT_NE(mirror, nullptr);
    EXPECT_TRUE(mirror->IsInset() && mirror->mirrored);
    // The dot product of two unit vectors is -1 when they point in opposite directions; below -0.9
    // lets the mirror be turned by up to about 25 degrees.
    EXPECT_LT(glm::dot(controller->backMirror->GetTransform().Forward(), car.GetTransform().Forward()), -0.9f)
        << "it looks back";
  }
}

TEST_F(ShippedContent, OnlyTheForkliftShowsItsMover) {
  const std::vector<platform::ObjectTemplate> templates = LoadVehicleTemplates();
  ASSERT_EQ(templates.size(), 17u);
  for (size_t i = 0; i < templates.size(); ++i) {
    Engine engine;
    Object& car = templates[i].Instantiate(engine);
    auto* rules = car.GetComponent<CarController>();
    ASSERT_NE(rules, nullptr);
    const bool forklift = i == 14 || i == 16;
    // Checked both ways: a forklift without visible forks fails, and so does any other vehicle
    // whose mover draws something.
    EXPECT_EQ(RenderersUnder(*rules->moverPart) > 0, forklift) << templates[i].name;
    EXPECT_EQ(rules->moverPart->GetComponentInChildren<platform::Collider>(), nullptr)
        << templates[i].name << ": forks must not push the load or the body";
  }
  Engine engine;
  Object& forklift = templates[14].Instantiate(engine);
  EXPECT_NE(forklift.FindChild("Mast L"), nullptr);
  EXPECT_NE(forklift.FindChild("Fork L"), nullptr);
}

// Each vehicle, put at the first city level's start, settles on its wheels
// where it was put: its suspension carries it clear of the ground and nothing pushes it.
TEST_F(ShippedContent, VehiclesComeToRestUprightAtTheStart) {
  const std::vector<platform::ObjectTemplate> vehicles = LoadVehicleTemplates();
  const std::vector<platform::ObjectTemplate> levels = LoadLevelTemplates("city");
  ASSERT_FALSE(levels.empty());
  for (const platform::ObjectTemplate& vehicle : vehicles) {
    SCOPED_TRACE(vehicle.name);
    Engine engine;
    Object& level = levels[0].Instantiate(engine);
    const platform::Transform& start = level.GetComponent<LevelInfo>()->startPos->GetTransform();
    Object& car = vehicle.Instantiate(engine);
    // The car is moved to the start before the first simulation step, so it never settles at the
    // place where the template put it.
    car.GetTransform().SetPositionAndRotation(start.Position(), start.Rotation());
    engine.Simulate(1.5f);
    const glm::vec3 p = car.GetTransform().Position();
    // The start's height is also the height of the tyres' lowest points, so this bounds how far
    // the suspension may sink or lift the car.
    EXPECT_NEAR(p.y, start.Position().y, 0.1f);
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(start.Position().x, start.Position().z)), 0.1f);
    // The y part of the up vector is the cosine of the tilt, so 0.99 allows about 8 degrees.
    EXPECT_GT(car.GetTransform().Up().y, 0.99f);
    EXPECT_LT(glm::length(car.GetComponent<platform::Rigidbody>()->Velocity()), 0.1f);
  }
}
