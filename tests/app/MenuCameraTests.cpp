// The menu's orbiting camera keeps out of everything around it: the parked
// cars, buildings, trees and lamps of the car park, on the idle orbit, on the
// glide to the showroom and back, and after the showroom framed any vehicle
// on any screen shape (it leaves the camera at that vehicle's distance).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ButtonLookup.h"
#include "scenes/BuildList.h"
#include "shell/SceneNames.h"

namespace {

using platform::Object;

// Half a metre clear: the near plane and a little air, so no surface fills the view.
constexpr float kClearance = 0.5f;

// Something that stands in the menu's world: a drawn box (a body's mesh
// bounds, a primitive's size) in its object's frame.
struct Solid {
  const platform::Transform* transform;
  glm::vec3 lo, hi;
};

struct Home {
  platform::LogCapture log;
  platform::Engine engine;
  std::vector<Solid> solids;
  float closest = 1e9f;
  std::string closestTo;

  Home(int width, int height) {
    engine.device.screenWidth = width;
    engine.device.screenHeight = height;
    engine.SetBuildList(GameBuildList());
    EXPECT_TRUE(engine.StartScene(0));
    EXPECT_TRUE(engine.StartScene(SceneNames::kMenu));
    const platform::Transform& camera = engine.FindObject("MenuCamera")->GetTransform();
    for (const auto& object : engine.Objects()) {
      const auto* renderer = object->GetComponent<platform::MeshRenderer>();
      // What rides with the camera (the daily prizes) never comes nearer.
      if (!renderer || object->GetTransform().IsChildOf(camera)) continue;
      glm::vec3 lo = -0.5f * renderer->size, hi = 0.5f * renderer->size;
      if (renderer->mesh && !renderer->mesh->positions.empty()) {
        lo = hi = renderer->mesh->positions.front() * renderer->size;
        for (const glm::vec3& p : renderer->mesh->positions) {
          lo = glm::min(lo, p * renderer->size);
          hi = glm::max(hi, p * renderer->size);
        }
      }
      solids.push_back({&object->GetTransform(), lo, hi});
    }
    Frame(1.0 / 60.0);
  }
  void Click(const char* name) {
    ASSERT_TRUE(platform::ClickButtonNamed(engine, name)) << name;
    Frame(1.0 / 60.0);
  }
  // A frame, then how far the camera stands from everything drawn that is
  // on show (in metres, near enough: scale taken along each axis).
  void Frame(double dt) {
    engine.RunFrame(dt);
    const glm::vec3 eye = engine.FindObject("MenuCamera")->GetTransform().Position();
    for (const Solid& solid : solids) {
      if (!solid.transform->GetObject().ActiveInHierarchy()) continue;
      const glm::vec3 scale = solid.transform->LossyScale();
      const glm::vec3 local = solid.transform->InverseTransformPoint(eye);
      const glm::vec3 outside =
          glm::max(glm::max(solid.lo - local, local - solid.hi), glm::vec3(0.0f)) * scale;
      // Inside, the distance counts as below zero: how deep the camera is.
      const glm::vec3 inside = glm::min(local - solid.lo, solid.hi - local) * scale;
      const float distance = glm::length(outside) > 0.0f ? glm::length(outside)
                                                         : -glm::min(inside.x, glm::min(inside.y, inside.z));
      if (distance < closest) {
        closest = distance;
        closestTo = solid.transform->GetObject().Name();
      }
    }
  }
  void Orbit() {
    for (int i = 0; i < 240; ++i) Frame(0.25);  // one full idle turn at 6 degrees a second
  }
};

TEST(MenuCamera, NeverComesWithinHalfAMetreOfAnythingItShows) {
  const std::pair<int, int> screens[] = {{1280, 720}, {960, 720}, {1560, 720}};
  for (const auto& [width, height] : screens) {
    Home home(width, height);
    home.Click("AcceptPolicy");
    ASSERT_GT(home.solids.size(), 50u) << "the car park's cars, buildings, trees and lamps";
    home.Orbit();
    EXPECT_GT(home.closest, kClearance) << width << "x" << height << ", idle: " << home.closestTo;
    // Into the showroom for each mode's vehicles, and back over the car park.
    for (const char* mode : {"SelectMode0", "SelectMode1"}) {
      home.Click("Play");
      home.Click(mode);
      for (int i = 0; i < 120; ++i) home.Frame(1.0 / 60.0);  // the glide down to the turntable
      for (int vehicle = 0; vehicle < 20; ++vehicle) {
        for (int i = 0; i < 40; ++i) home.Frame(0.25);
        const Object* next = home.engine.FindObject("Next");
        if (!next || !next->ActiveInHierarchy()) break;
        home.Click("Next");
      }
      home.Click("Back");
      home.Click("BackFromModeSelection");
      for (int i = 0; i < 120; ++i) home.Frame(1.0 / 60.0);  // the glide back
      home.Orbit();
      EXPECT_GT(home.closest, kClearance)
          << width << "x" << height << ", after the showroom of " << mode << ": " << home.closestTo;
    }
  }
}

// The share of the view a parked car's box covers, sampled on a grid of
// rays through the screen (so a car cut by the screen's edge counts only
// what shows).
float ShareOfView(const platform::Engine& engine, const Object& car, int width, int height) {
  const auto* camera = engine.FindObject("MenuCamera")->GetComponent<platform::Camera>();
  const platform::Transform& eye = camera->GetTransform();
  const glm::vec3 half = 0.5f * car.GetComponent<platform::BoxCollider>()->Size();
  const glm::mat4 toCar = glm::inverse(car.GetTransform().LocalToWorld());
  const glm::vec3 origin = toCar * glm::vec4(eye.Position(), 1.0f);
  const float up = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float across = up * static_cast<float>(width) / static_cast<float>(height);
  constexpr int kColumns = 48, kRows = 27;
  int hits = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const float x = (static_cast<float>(column) + 0.5f) / kColumns * 2.0f - 1.0f;
      const float y = (static_cast<float>(row) + 0.5f) / kRows * 2.0f - 1.0f;
      const glm::vec3 world = eye.Forward() + eye.Right() * (x * across) + eye.Up() * (y * up);
      const glm::vec3 direction = toCar * glm::vec4(world, 0.0f);
      float enter = 0.0f, leave = 1e9f;
      for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-6f) {
          if (std::abs(origin[axis]) > half[axis]) leave = -1.0f;
          continue;
        }
        float a = (-half[axis] - origin[axis]) / direction[axis];
        float b = (half[axis] - origin[axis]) / direction[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
      }
      if (enter <= leave) ++hits;
    }
  return static_cast<float>(hits) / (kColumns * kRows);
}

// The largest share of the view any of `cars` covers over one idle turn.
struct Looming {
  float share = 0.0f;
  std::string car;
  float seconds = 0.0f;
};
Looming OverOneTurn(Home& home, const std::vector<const Object*>& cars, int width, int height) {
  Looming most;
  for (int step = 0; step < 120; ++step) {  // 3 degrees a step
    home.Frame(0.5);
    for (const Object* car : cars)
      if (const float share = ShareOfView(home.engine, *car, width, height); share > most.share)
        most = {share, car->Name(), 0.5f * static_cast<float>(step + 1)};
  }
  return most;
}

// The parked cars are the scenery, not the subject: however the orbit turns,
// and after the showroom has framed its largest vehicle, none comes so near
// that it fills an edge of the view (a car a few metres under the camera
// covered 8 % of it).
TEST(MenuCamera, NoParkedCarFillsAnEdgeOfTheView) {
  constexpr float kLargestShare = 0.04f;
  const std::pair<int, int> screens[] = {{1280, 720}, {960, 720}, {1560, 720}};
  for (const auto& [width, height] : screens) {
    Home home(width, height);
    home.Click("AcceptPolicy");
    std::vector<const Object*> cars;
    for (const auto& object : home.engine.Objects())
      if (object->CompareTag("Vehicle") && object->GetComponent<platform::BoxCollider>())
        cars.push_back(object.get());
    ASSERT_GE(cars.size(), 4u) << "the car park's parked cars";
    Looming most = OverOneTurn(home, cars, width, height);
    EXPECT_LT(most.share, kLargestShare)
        << width << "x" << height << ": " << most.car << " at " << most.seconds << " s into the orbit covers "
        << most.share * 100.0f << " % of the view";
    // Port mode's showroom ends on the trucks, the largest vehicles.
    home.Click("Play");
    home.Click("SelectMode2");
    for (int i = 0; i < 120; ++i) home.Frame(1.0 / 60.0);
    for (int vehicle = 0; vehicle < 20; ++vehicle) {
      const Object* next = home.engine.FindObject("Next");
      if (!next || !next->ActiveInHierarchy()) break;
      home.Click("Next");
    }
    for (int i = 0; i < 40; ++i) home.Frame(0.25);
    home.Click("Back");
    home.Click("BackFromModeSelection");
    for (int i = 0; i < 120; ++i) home.Frame(1.0 / 60.0);
    most = OverOneTurn(home, cars, width, height);
    EXPECT_LT(most.share, kLargestShare)
        << width << "x" << height << ", after the showroom: " << most.car << " at " << most.seconds
        << " s into the orbit covers " << most.share * 100.0f << " % of the view";
  }
}

}  // namespace
