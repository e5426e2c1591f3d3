#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

using platform::BoxCollider;
using platform::Engine;
using platform::Object;
using platform::PhysicsWorld;
using platform::RaycastHit;
using platform::Rigidbody;
using namespace physics_test;

namespace {

TEST(PhysicsRaycast, HitsTheGroundAndSeesTriggersOnlyWhenAsked) {
  Engine engine;
  BoxCollider& ground = MakeGround(engine);
  Object& zone = engine.CreateObject("zone");
  zone.GetTransform().SetPosition({0, 2, 0});
  auto* volume = zone.AddComponent<BoxCollider>();
  volume->SetSize({2, 2, 2});  // top at 3
  volume->SetTrigger(true);
  Steps(engine, 1);
  PhysicsWorld& world = PhysicsWorld::Of(engine);

  struct Case {
    bool hitTriggers;
    const platform::Collider* expected;
    float distance;
  };
  const Case cases[] = {{false, &ground, 10.0f}, {true, volume, 7.0f}};
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0.3f, 10, 0}, {0, -2, 0}, 50.0f, hit, c.hitTriggers)) << c.hitTriggers;
    EXPECT_EQ(hit.collider, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 10.0f - c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.3f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
  }

  RaycastHit untouched;
  untouched.distance = -1.0f;
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 9.5f, untouched)) << "the ground is beyond reach";
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 1, 0}, 100.0f, untouched));
  EXPECT_EQ(untouched.distance, -1.0f);
}

TEST(PhysicsRaycast, ReportsTheHitPartOfABodyAndCanLookPastIt) {
  Engine engine;
  BoxCollider& ground = MakeGround(engine);
  Object& car = engine.CreateObject("car");
  car.GetTransform().SetPosition({0, 1, 0});
  auto* body = car.AddComponent<Rigidbody>();
  body->SetKinematic(true);
  car.AddComponent<BoxCollider>()->SetSize({2, 0.5f, 4});
  Object& roofBox = engine.CreateObject("roof box", &car.GetTransform());
  roofBox.GetTransform().SetLocalPosition({0, 0.5f, -1});
  auto* roof = roofBox.AddComponent<BoxCollider>();
  roof->SetSize({1, 0.5f, 1});
  Steps(engine, 1);
  PhysicsWorld& world = PhysicsWorld::Of(engine);

  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 5, -1}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.collider, roof);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_NEAR(hit.point.y, 1.75f, 1e-3f);

  // A wheel ray from inside the chassis, skipping the car itself.
  ASSERT_TRUE(world.Raycast({0.8f, 1, 1}, {0, -1, 0}, 5.0f, hit, false, body));
  EXPECT_EQ(hit.collider, &ground);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

TEST(PhysicsRaycast, SeesCollidersAsSoonAsTheyAreSwitchedOnOrOff) {
  Engine engine;
  BoxCollider& ground = MakeGround(engine);
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit)) << "no step has run yet";
  EXPECT_EQ(hit.collider, &ground);

  Object& box = engine.CreateObject("box");
  box.GetTransform().SetPosition({0, 2, 0});
  auto* collider = box.AddComponent<BoxCollider>();
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.collider, collider);
  collider->SetEnabled(false);
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.collider, &ground);
}

TEST(PhysicsWorld, IsAddedOnFirstUseAndSteppedOncePerFixedStep) {
  Engine engine;
  EXPECT_EQ(PhysicsWorld::Find(engine), nullptr);
  MakeGround(engine);
  PhysicsWorld* world = PhysicsWorld::Find(engine);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(&PhysicsWorld::Of(engine), world);
  EXPECT_EQ(world->Gravity(), glm::vec3(0, -9.81f, 0));
  engine.Simulate(1.0f, 1.0f / 60.0f);
  EXPECT_EQ(world->StepCount(), 50u);
}

TEST(PhysicsWorld, WorldBoundsEncloseTheTurnedScaledShape) {
  Engine engine;
  Object& o = engine.CreateObject("o");
  o.GetTransform().SetPositionAndRotation({1, 2, 3}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  o.GetTransform().SetLocalScale({2, 1, 1});
  auto* box = o.AddComponent<BoxCollider>();
  box->SetSize({1, 2, 4});
  box->SetCenter({0.5f, 0, 0});
  const platform::Bounds b = box->WorldBounds();
  // Local X (2 m wide after scale, its centre 1 m out) now runs along world -Z.
  EXPECT_NEAR(b.min.x, -1.0f, 1e-4f);
  EXPECT_NEAR(b.max.x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.min.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max.y, 3.0f, 1e-4f);
  EXPECT_NEAR(b.min.z, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 3.0f, 1e-4f);
  EXPECT_TRUE(b.Contains(box->WorldCenter()));
}

}  // namespace
