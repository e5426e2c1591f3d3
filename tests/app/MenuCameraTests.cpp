// The menu's orbiting camera keeps out of everything around it: the parked
// cars, buildings, trees and lamps of the car park, on the idle orbit, on the
// glide to the showroom and back, and after the showroom framed any vehicle
// on any screen shape (it leaves the camera at that vehicle's distance).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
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

}  // namespace
