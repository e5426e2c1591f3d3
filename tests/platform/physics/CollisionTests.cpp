/*
 * Checks which contact starts the physics reports, to whom, and with what data. Each test builds a
 * small scene in its own Engine, lets ContactLog components write to a shared Log, runs a number
 * of fixed steps and then compares the log, the counts or the last collision seen. The Log is
 * declared before the Engine because components still write to it during teardown. A step lasts
 * 0.02 s, so 50 steps are one second; step counts are chosen to leave time for the contact to
 * happen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestSupport.h"

using platform::BoxCollider;
using platform::Engine;
using platform::Object;
using platform::Rigidbody;
using testing::UnorderedElementsAre;
using namespace physics_test;

namespace {

// A wall tagged "Wall" 4 m along +X and a weightless body at the origin,
// each logging its contacts; the body's colliders are the test's to add.
struct WallAndCar {
  // The wall is 1 m thick, so its near face is at x = 3.5. Without a collider the car meets
  // nothing, so a test has to add one before it steps.
  WallAndCar(Engine& engine, Log& log) {
    Object& wall = engine.CreateObject("wall");
    wall.SetTag("Wall");
    wall.GetTransform().SetPosition({4, 0, 0});
    wall.AddComponent<BoxCollider>()->SetSize({1, 4, 4});
    wallLog = wall.AddComponent<ContactLog>(log);
    car = &engine.CreateObject("car");
    body = car->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    carLog = car->AddComponent<ContactLog>(log);
  }
  ContactLog* wallLog = nullptr;
  ContactLog* carLog = nullptr;
  Object* car = nullptr;
  Rigidbody* body = nullptr;
};

TEST(Collision, LandingReportsTheGroundAndWhereAndHowHardItHit) {
  Log log;  // outlives the engine: hooks still run while it tears down
  Engine engine;
  BoxCollider& ground = MakeGround(engine);
  auto* groundLog = ground.GetObject().AddComponent<ContactLog>(log);
  Rigidbody& crate = MakeCube(engine, "crate", {2, 2, 0});  // bottom 1.5 m up
  auto* crateLog = crate.GetObject().AddComponent<ContactLog>(log);
  // The 1.5 m fall takes about 0.55 s of these 3 s; the rest is spent lying on the ground, where
  // no second start may be reported.
  Steps(engine, 150);

  EXPECT_THAT(log, UnorderedElementsAre("crate.CollisionEnter(ground)", "ground.CollisionEnter(crate)"))
      << "a resting contact starts once";
  const platform::Collision& seen = crateLog->last;
  EXPECT_EQ(seen.collider, &ground);
  ASSERT_NE(seen.object, nullptr);
  EXPECT_TRUE(seen.object->CompareTag("Ground"));
  // The ground has a collider but no Rigidbody, so there is none to report; the crate's side below
  // does get one.
  EXPECT_EQ(seen.rigidbody, nullptr);
  ASSERT_FALSE(seen.contacts.empty());
  for (const platform::ContactPoint& c : seen.contacts) {
    EXPECT_NEAR(c.point.y, 0.0f, 0.01f);
    // The crate is 1 m wide around x = 2, so contact points may lie up to 0.5 m to either side,
    // plus a small margin.
    EXPECT_NEAR(c.point.x, 2.0f, 0.51f);
    EXPECT_NEAR(c.point.z, 0.0f, 0.51f);
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "points from the ground toward the crate";
    EXPECT_LE(c.separation, 0.001f);
  }
  // Speed after falling 1.5 m, about 5.42 m/s. The tolerance of 0.3 covers the stepping, as
  // gravity adds about 0.2 m/s in each step.
  const float impactSpeed = std::sqrt(2.0f * 9.81f * 1.5f);
  // Positive although the crate falls: the velocity is the other side's minus one's own, 0 -
  // (-5.42). The ground sees the same impact with the opposite sign, and its normal is turned
  // round as well.
  EXPECT_NEAR(seen.relativeVelocity.y, impactSpeed, 0.3f);

  const platform::Collision& felt = groundLog->last;
  EXPECT_EQ(felt.collider, crate.GetObject().GetComponent<BoxCollider>());
  EXPECT_EQ(felt.rigidbody, &crate);
  ASSERT_FALSE(felt.contacts.empty());
  EXPECT_NEAR(felt.contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(felt.relativeVelocity.y, -impactSpeed, 0.3f);

  // Lifted and dropped again, it lands again.
  crate.GetTransform().SetPosition({2, 3, 0});
  Steps(engine, 100);
  EXPECT_EQ(crateLog->collisions, 2);
  EXPECT_EQ(groundLog->collisions, 2);
}

TEST(Collision, DisabledCollidersDoNotCollide) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider& ground, BoxCollider& crate)> disable;
  };
  const Case cases[] = {
      {"ground's collider", [](BoxCollider& ground, BoxCollider&) { ground.SetEnabled(false); }},
      {"crate's collider", [](BoxCollider&, BoxCollider& crate) { crate.SetEnabled(false); }},
      {"ground's object", [](BoxCollider& ground, BoxCollider&) { ground.GetObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    Log log;  // outlives the engine: hooks still run while it tears down
    Engine engine;
    BoxCollider& ground = MakeGround(engine);
    ground.GetObject().AddComponent<ContactLog>(log);
    Rigidbody& crate = MakeCube(engine, "crate", {0, 2, 0});
    crate.GetObject().AddComponent<ContactLog>(log);
    c.disable(ground, *crate.GetObject().GetComponent<BoxCollider>());
    Steps(engine, 100);
    EXPECT_EQ(log, Log{}) << c.name;
    // An empty log alone could mean that the two never met; being below the ground shows that the
    // crate passed through its place.
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f) << c.name << ": it fell through";
  }
}

TEST(Collision, ColliderOnAChildReportsItselfAndReachesTheBodyRoot) {
  Log log;  // outlives the engine: hooks still run while it tears down
  Engine engine;
  WallAndCar scene(engine, log);
  auto* wallLog = scene.wallLog;
  auto* carLog = scene.carLog;
  Object& car = *scene.car;
  auto* body = scene.body;
  Object& bumper = engine.CreateObject("bumper", &car.GetTransform());
  // The box reaches 1.1 m ahead of the car, which leaves 2.4 m to the wall. At 5 m/s that takes
  // 0.48 s, about half of the 50 steps.
  bumper.GetTransform().SetLocalPosition({1, 0, 0});
  auto* bumperBox = bumper.AddComponent<BoxCollider>();
  bumperBox->SetSize({0.2f, 0.5f, 1.5f});
  bumper.AddComponent<ContactLog>(log);
  body->SetVelocity({5, 0, 0});
  Steps(engine, 50);

  // The wall is told once and names the child that was hit, while the touch is told on the car's
  // side to both the child and the object with the body.
  EXPECT_THAT(log, UnorderedElementsAre("wall.CollisionEnter(bumper)", "bumper.CollisionEnter(wall)",
                                        "car.CollisionEnter(wall)"));
  EXPECT_EQ(wallLog->last.collider, bumperBox);
  EXPECT_EQ(wallLog->last.object, &bumper);
  EXPECT_EQ(wallLog->last.rigidbody, body);
  ASSERT_FALSE(carLog->last.contacts.empty());
  EXPECT_TRUE(carLog->last.object->CompareTag("Wall"));
  EXPECT_NEAR(carLog->last.contacts[0].point.x, 3.5f, 0.02f) << "on the wall's face";
  EXPECT_NEAR(carLog->last.contacts[0].normal.x, -1.0f, 1e-3f);
}

TEST(Collision, OnlyPairsWithADynamicSideCollide) {
  enum class Kind { Static, Kinematic, Dynamic };
  struct Case {
    Kind mover;
    Kind target;
    int expectedPerSide;
  };
  // Static against static is left out, as nothing would move. The count is expected on both sides,
  // so a contact told to one of them alone fails.
  const Case cases[] = {
      {Kind::Dynamic, Kind::Static, 1},      {Kind::Dynamic, Kind::Dynamic, 1},
      {Kind::Kinematic, Kind::Dynamic, 1},   {Kind::Kinematic, Kind::Static, 0},
      {Kind::Kinematic, Kind::Kinematic, 0},
  };
  for (const Case& c : cases) {
    Log log;  // outlives the engine: hooks still run while it tears down
    Engine engine;
    auto make = [&](const char* name, Kind kind, float x) -> Object& {
      Object& o = engine.CreateObject(name);
      o.GetTransform().SetPosition({x, 0, 0});
      o.AddComponent<BoxCollider>();
      if (kind != Kind::Static) {
        auto* body = o.AddComponent<Rigidbody>();
        // Without gravity a dynamic target stays in the mover's path instead of falling out of it.
        body->SetUseGravity(false);
        body->SetKinematic(kind == Kind::Kinematic);
      }
      return o;
    };
    Object& mover = make("mover", c.mover, 0.0f);
    Object& target = make("target", c.target, 3.0f);
    auto* moverLog = mover.AddComponent<ContactLog>(log);
    auto* targetLog = target.AddComponent<ContactLog>(log);
    for (int i = 0; i < 50; ++i) {
      if (c.mover == Kind::Kinematic) {
        // A kinematic body is not carried by a velocity here but placed anew before each step.
        // After 50 steps it is at x = 2.5, half a metre from the target's centre.
        mover.GetTransform().SetPosition({0.05f * (i + 1), 0, 0});  // 2.5 m/s
      } else if (i == 0) {
        // Set once and then left to the simulation, so that the contact can stop the body.
        mover.GetComponent<Rigidbody>()->SetVelocity({2.5f, 0, 0});
      }
      Steps(engine, 1);
    }
    const std::string label =
        std::to_string(static_cast<int>(c.mover)) + " into " + std::to_string(static_cast<int>(c.target));
    EXPECT_EQ(moverLog->collisions, c.expectedPerSide) << label;
    EXPECT_EQ(targetLog->collisions, c.expectedPerSide) << label;
  }
}

// A body of several colliders meeting a wall with two of them still makes
// one bump: starts are told per pair of objects, not of colliders.
TEST(Collision, ABodyOfSeveralCollidersStartsOneContactPerObjectItMeets) {
  Log log;  // outlives the engine: hooks still run while it tears down
  Engine engine;
  WallAndCar scene(engine, log);
  for (float z : {-0.6f, 0.6f}) {
    Object& corner = engine.CreateObject(z < 0 ? "left corner" : "right corner", &scene.car->GetTransform());
    // The boxes cover z from -0.85 to -0.35 and from 0.35 to 0.85, level with each other in x, so
    // both reach the wall together.
    corner.GetTransform().SetLocalPosition({1, 0, z});
    corner.AddComponent<BoxCollider>()->SetSize({0.2f, 0.5f, 0.5f});
  }
  scene.body->SetVelocity({3, 0, 0});
  Steps(engine, 60);
  // Unhindered, the car would be at 3.6 after 60 steps at 3 m/s. Being short of 3.0 shows that it
  // met the wall, without which the counts would mean little.
  ASSERT_LT(scene.car->GetTransform().Position().x, 3.0f);
  EXPECT_EQ(scene.wallLog->collisions, 1);
  EXPECT_EQ(scene.carLog->collisions, 1);
}

// A touch that breaks and comes back within 0.15 s is the same contact; a
// longer gap makes a new one.
TEST(Collision, ATouchBrokenOnlyBrieflyGoesOnAsTheSameContact) {
  struct Case {
    int gapSteps;
    int expectedStarts;
  };
  // At 0.02 s a step, 7 steps are 0.14 s and still one contact, while 9 are 0.18 s and make a
  // second. 8 steps, 0.16 s, lie too near the limit and are not tried.
  const Case cases[] = {{1, 1}, {5, 1}, {7, 1}, {9, 2}, {15, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gapSteps);
    Log log;  // outlives the engine: hooks still run while it tears down
    Engine engine;
    MakeGround(engine);
    Rigidbody& crate = MakeCube(engine, "crate", {0, 0.5f, 0});
    auto* crateLog = crate.GetObject().AddComponent<ContactLog>(log);
    Steps(engine, 20);
    ASSERT_EQ(crateLog->collisions, 1);
    for (int i = 0; i < c.gapSteps; ++i) {  // held clear of the ground
      // At 0.7 the bottom hangs 0.2 m above the ground. Position and velocity are set again before
      // each step, or gravity would pull the crate down during the longer gaps.
      crate.GetTransform().SetPosition({0, 0.7f, 0});
      crate.SetVelocity(glm::vec3(0.0f));
      Steps(engine, 1);
    }
    // Put straight back on the ground, not dropped, so that the gap is the steps counted above
    // with no fall added.
    crate.GetTransform().SetPosition({0, 0.5f, 0});
    Steps(engine, 20);
    EXPECT_EQ(crateLog->collisions, c.expectedStarts);
  }
}

}  // namespace
