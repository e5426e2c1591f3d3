// The showroom on the screens players hold: 16:9, 4:3 and a tall phone's
// 19.5:9. The vehicle's name, the stats card, the vehicle itself and the
// buttons never overlap, for every vehicle and all the way round the orbit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>

#include "menus/VehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/UiLayout.h"
#include "scenes/BuildList.h"
#include "shell/SceneNames.h"

namespace {

using platform::Object;
using platform::ScreenRect;

struct Screen {
  const char* name;
  int width, height;
};
// All three are 720 high, so only the width sets the aspect: 1560 / 720 is 19.5:9, 960 / 720 is
// 4:3.
constexpr Screen kScreens[] = {{"16:9", 1280, 720}, {"4:3", 960, 720}, {"19.5:9", 1560, 720}};

// Intersects the two rectangles; apart on an axis, hi falls below lo there and the difference is
// negative. Both axes must share more than one pixel, so edges that touch or differ by rounding
// pass: spans 0 to 100 and 99.5 to 200 share 0.5 and do not count.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
  return hi.x - lo.x > 1.0f && hi.y - lo.y > 1.0f;
}

std::string Describe(const ScreenRect& r) {
  return "(" + std::to_string(static_cast<int>(r.min.x)) + "," + std::to_string(static_cast<int>(r.min.y)) +
         ")+(" + std::to_string(static_cast<int>(r.size.x)) + "x" +
         std::to_string(static_cast<int>(r.size.y)) + ")";
}

// Where the vehicle on show lands on the window, y up: every point of its
// meshes (the corners of its boxes and wheels) through the menu camera, as the
// renderer projects them.
ScreenRect VehicleOnScreen(platform::Engine& engine, const Screen& screen) {
  const auto* camera = engine.FindObject("MenuCamera")->GetComponent<platform::Camera>();
  const platform::Transform& t = camera->GetTransform();
  // Left-handed, looking along the camera's forward axis. Only x and y are used after the divide,
  // so the near and far planes do not affect the result.
  const glm::mat4 view = glm::lookAtLH(t.Position(), t.Position() + t.Forward(), t.Up());
  const glm::mat4 projection = glm::perspectiveLH_NO(
      glm::radians(camera->fieldOfView), static_cast<float>(screen.width) / static_cast<float>(screen.height),
      0.1f, 800.0f);
  // Looked up on each call, so the vehicle measured is the one the panel holds at that moment.
  const auto* showroom = engine.FindObject("VehicleSelectionPanel")->GetComponent<VehicleSelection>();
  // Starts inside out, so the first projected point sets both corners.
  glm::vec2 lo(1e9f), hi(-1e9f);
  std::vector<const platform::Transform*> open = {&showroom->vehicleObj.Get()->GetTransform()};
  while (!open.empty()) {
    const platform::Transform* node = open.back();
    open.pop_back();
    // Children are queued before the renderer check below, so a node that draws nothing itself
    // still has its parts measured.
    for (const platform::Transform* child : node->Children()) open.push_back(child);
    const auto* renderer = node->GetObject().GetComponent<platform::MeshRenderer>();
    if (!renderer || !node->GetObject().ActiveInHierarchy()) continue;
    std::vector<glm::vec3> points;
    if (renderer->mesh) {
      for (const glm::vec3& p : renderer->mesh->positions) points.push_back(p * renderer->size);
    } else {
      // Without a mesh the renderer stands for a box of its size, centred on the node. Bits 0, 1
      // and 2 of corner pick the side in x, y and z: corner 5 is (+, -, +).
      for (int corner = 0; corner < 8; ++corner)
        points.push_back(renderer->size * 0.5f *
                         glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1));
    }
    const glm::mat4 world = node->LocalToWorld();
    for (const glm::vec3& p : points) {
      const glm::vec4 clip = projection * view * world * glm::vec4(p, 1.0f);
      // A point level with the camera or behind it has no place on the window; dividing by its w
      // would blow it up or mirror it.
      if (clip.w <= 0.01f) continue;
      const glm::vec2 ndc = glm::vec2(clip) / clip.w;
      // Maps -1..1 to pixels with y still up: (0, 0) on a 1280x720 window lands at (640, 360).
      const glm::vec2 px = (ndc * 0.5f + 0.5f) * glm::vec2(screen.width, screen.height);
      lo = glm::min(lo, px);
      hi = glm::max(hi, px);
    }
  }
  return {lo, hi - lo};
}

}  // namespace

TEST(ShowroomLayout, NameCardVehicleAndButtonsNeverOverlapAtThreeAspects) {
  for (const Screen& screen : kScreens) {
    {  // free mode: every vehicle can be browsed
      // Declared before the engine, so it is destroyed after it and still captures while the
      // engine shuts down.
      platform::LogCapture log;
      platform::Engine engine;
      engine.device.screenWidth = screen.width;
      engine.device.screenHeight = screen.height;
      engine.SetBuildList(GameBuildList());
      ASSERT_TRUE(engine.StartScene(0));
      ASSERT_TRUE(engine.StartScene(SceneNames::kMenu));
      engine.RunFrame(1.0 / 60.0);
      for (const char* button : {"AcceptPolicy", "Play", "SelectMode0"}) {
        ASSERT_TRUE(platform::ClickButtonNamed(engine, button)) << button;
        engine.RunFrame(1.0 / 60.0);
      }
      // From the first vehicle through every one.
      while (platform::ClickButtonNamed(engine, "Previous")) engine.RunFrame(1.0 / 60.0);
      const platform::CanvasFrame canvas = platform::FitCanvas({{0, 0}, {screen.width, screen.height}});
      std::vector<platform::UiElement> layout;
      // No vehicle count is assumed: the loop ends when Next is gone or inactive, and the index
      // serves only the failure message.
      for (int vehicle = 0;; ++vehicle) {
        // Long frames: the rig and the orbit settle at once; an eighth of a turn between looks.
        for (int look = 0; look < 8; ++look) {
          // 15 frames of 0.5 s are 7.5 s per look, so the eight looks span 60 s.
          for (int i = 0; i < 15; ++i) engine.RunFrame(0.5);
          platform::LayOutUi(engine, canvas, layout);
          std::vector<std::pair<std::string, ScreenRect>> parts;
          for (const platform::UiElement& e : layout) {
            const std::string& name = e.object->Name();
            if (name == "VehicleNameText" || name == "StatsCard" || name == "Back" || name == "CoinDisplay" ||
                name == "Previous" || name == "Next" || name == "Continue" || name == "BuyVehicle" ||
                name == "WatchVideo" || name == "VehicleLock")
              parts.push_back({name, e.screen});
          }
          // Keeps the check from passing because names went missing from the layout. The vehicle
          // is added afterwards, so the six are all UI parts.
          ASSERT_GE(parts.size(), 6u) << screen.name;
          parts.push_back({"the vehicle", VehicleOnScreen(engine, screen)});
          // Starting b after a compares each pair once and no part with itself: 7 parts make 21
          // pairs.
          for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b)
              EXPECT_FALSE(Overlap(parts[a].second, parts[b].second))
                  << screen.name << ", vehicle " << vehicle << ", look " << look << ": " << parts[a].first
                  << " " << Describe(parts[a].second) << " overlaps " << parts[b].first << " "
                  << Describe(parts[b].second);
          // The expectations above do not stop the test, so every overlapping pair of this look is
          // reported before it ends, skipping the remaining looks, vehicles and screens.
          if (::testing::Test::HasFailure()) return;
        }
        // Checked before the click, so reaching the last vehicle ends the loop and does not fail
        // the assertion below.
        const Object* next = engine.FindObject("Next");
        if (!next || !next->ActiveInHierarchy()) break;
        ASSERT_TRUE(platform::ClickButtonNamed(engine, "Next"));
        engine.RunFrame(1.0 / 60.0);
      }
    }
  }
}
