#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "PhysicsTestSupport.h"

using platform::BoxCollider;
using platform::Engine;
using platform::Object;
using platform::Rigidbody;
using namespace physics_test;

namespace {

constexpr int kSettle = 60 * 4;  // steps: a dropped cube lands and sleeps well within

// A cube dropped onto the ground and left to fall asleep.
struct RestingCube {
  RestingCube() {
    ground = &MakeGround(engine);
    cube = &MakeCube(engine, "cube", {0, 0.6f, 0});
    Steps(engine, kSettle);
  }
  Engine engine;
  BoxCollider* ground = nullptr;
  Rigidbody* cube = nullptr;
};

TEST(Sleep, ACubeAtRestSleepsAndStaysPut) {
  RestingCube scene;
  ASSERT_TRUE(scene.cube->IsSleeping());
  const glm::vec3 rest = scene.cube->GetTransform().Position();
  EXPECT_NEAR(rest.y, 0.5f, 0.02f);
  Steps(scene.engine, 120);
  EXPECT_EQ(scene.cube->GetTransform().Position(), rest);
  EXPECT_TRUE(scene.cube->IsSleeping());
}

TEST(Sleep, WhatWakesASleepingBody) {
  // How far the cube got from where it slept over the next second and more,
  // each way: the lowest and highest it went, and its farthest sideways.
  struct Reach {
    float lowest = 0.0f, highest = 0.0f, sideways = 0.0f, last = 0.0f;
  };
  struct Case {
    std::string what;
    std::function<void(RestingCube&)> act;
    std::function<bool(const Reach&)> moved;
  };
  const auto rose = [](const Reach& r) { return r.highest > 0.5f; };
  const auto slid = [](const Reach& r) { return r.sideways > 0.3f; };
  const auto fell = [](const Reach& r) { return r.lowest < -0.5f; };
  const Case cases[] = {
      {"a force",
       [](RestingCube& s) {
         for (int i = 0; i < 10; ++i) s.cube->AddForce({0, 400, 0}), Steps(s.engine, 1);
       },
       rose},
      {"an impulse",
       [](RestingCube& s) {
         s.cube->AddImpulse({0, 6, 0});
       },
       rose},
      {"a velocity",
       [](RestingCube& s) {
         s.cube->SetVelocity({3, 0, 0});
       },
       slid},
      {"a teleport into the air",
       [](RestingCube& s) {
         s.cube->GetTransform().SetPosition({0, 3, 0});
       },
       [](const Reach& r) { return r.highest > 2.0f && r.last < 0.1f; }},  // placed at 3 m, then fell
      {"the ground switched off", [](RestingCube& s) { s.ground->SetEnabled(false); }, fell},
      {"the ground moved away",
       [](RestingCube& s) {
         s.ground->GetTransform().SetPosition({0, -5, 0});
       },
       fell},
      {"a moving cube that hits it",
       [](RestingCube& s) {
         MakeCube(s.engine, "ram", {-3, 0.5f, 0}).SetVelocity({8, 0, 0});
       },
       slid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestingCube scene;
    ASSERT_TRUE(scene.cube->IsSleeping());
    const glm::vec3 before = scene.cube->GetTransform().Position();
    c.act(scene);
    Reach reach;
    for (int i = 0; i < 60; ++i) {
      Steps(scene.engine, 1);
      const glm::vec3 d = scene.cube->GetTransform().Position() - before;
      reach = {std::min(reach.lowest, d.y), std::max(reach.highest, d.y),
               std::max(reach.sideways, std::abs(d.x)), d.y};
    }
    EXPECT_TRUE(c.moved(reach)) << "lowest " << reach.lowest << ", highest " << reach.highest << ", sideways "
                                << reach.sideways;
  }
}

// Triggers see a sleeping body as they see an awake one: entered when a
// volume comes over it, left when it goes, and nothing while both stand.
TEST(Sleep, TriggersTellASleepingBodyComingAndGoingAsAnAwakeOne) {
  for (const bool letItSleep : {true, false}) {
    SCOPED_TRACE(letItSleep ? "asleep" : "kept awake");
    RestingCube scene;
    Log log;
    scene.cube->GetObject().AddComponent<ContactLog>(log);
    Object& zone = scene.engine.CreateObject("zone");
    zone.GetTransform().SetPosition({-6, 0.5f, 0});
    auto* volume = zone.AddComponent<BoxCollider>();
    volume->SetSize({2, 2, 2});
    volume->SetTrigger(true);
    zone.AddComponent<ContactLog>(log);
    Steps(scene.engine, 5);
    ASSERT_TRUE(log.empty());

    // The zone slides over the cube, waits there, and slides on.
    for (int i = 1; i <= 420; ++i) {
      if (!letItSleep) scene.cube->AddForce({0, 0, 0});
      const float x = i <= 60 ? -6.0f + 0.1f * i : i <= 360 ? 0.0f : 0.1f * (i - 360);
      zone.GetTransform().SetPosition({x, 0.5f, 0});
      Steps(scene.engine, 1);
      if (i == 350) {
        EXPECT_EQ(scene.cube->IsSleeping(), letItSleep) << "inside the zone";
      }
    }
    EXPECT_EQ(log, (Log{"zone.TriggerEnter(cube)", "cube.TriggerEnter(zone)", "zone.TriggerExit(cube)",
                        "cube.TriggerExit(zone)"}));
    EXPECT_NEAR(scene.cube->GetTransform().Position().x, 0.0f, 1e-3f);
  }
}

}  // namespace
