/*
 * Builds small scenes in an Engine and checks what PhysicsWorld answers about them: single rays,
 * bundles of rays, the world's own creation and stepping, and a collider's world bounds. The ray
 * tests place their objects, in several cases run a few fixed steps, then cast rays whose
 * distances follow from the chosen sizes and positions. A collider without a Rigidbody is fixed
 * scenery, while a hit on a body's collider also names that body. Every test has its own Engine,
 * so no state passes between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/physics/SphereCollider.h"

using platform::BoxCollider;
using platform::Engine;
using platform::Object;
using platform::PhysicsWorld;
using platform::RaycastHit;
using platform::Rigidbody;
using namespace physics_test;

namespace {

// The ground's top is at 0 and the trigger's at 3, so a ray from y = 10 travels 10 when it ignores
// the trigger and 7 when it does not.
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
    // The direction has length 2, yet distances are in world units: the ground must come out at
    // 10, not 5.
    ASSERT_TRUE(world.Raycast({0.3f, 10, 0}, {0, -2, 0}, 50.0f, hit, c.hitTriggers)) << c.hitTriggers;
    EXPECT_EQ(hit.collider, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.y, 10.0f - c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.3f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // Neither object has a Rigidbody, so the hit carries none.
    EXPECT_EQ(hit.rigidbody, nullptr);
  }

  RaycastHit untouched;
  // A value no real hit could give, which shows that a miss leaves the caller's distance alone.
  untouched.distance = -1.0f;
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 9.5f, untouched)) << "the ground is beyond reach";
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, 1, 0}, 100.0f, untouched));
  EXPECT_EQ(untouched.distance, -1.0f);
}

// The roof box is its own Object but belongs to its parent's Rigidbody. Its centre is at 1 + 0.5 =
// 1.5 with a half height of 0.25, so the ray down at z = -1 meets it at 1.75, before the chassis
// top at 1.25.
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
  // The ray starts at y = 1, the chassis's middle, so the ground is exactly 1 below.
  EXPECT_EQ(hit.collider, &ground);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

// Boxes are met on their faces exactly, turned or huge, and not from inside.
TEST(PhysicsRaycast, MeetsBoxesOnTheirFacesAndNotFromInside) {
  Engine engine;
  Object& ground = engine.CreateObject("ground");
  ground.GetTransform().SetPosition({0, -5, 0});
  auto* huge = ground.AddComponent<BoxCollider>();
  huge->SetSize({2000, 10, 2000});  // top at 0
  Object& turned = engine.CreateObject("turned");
  turned.GetTransform().SetPositionAndRotation({0, 3, 0},
                                               glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  auto* cube = turned.AddComponent<BoxCollider>();
  cube->SetSize({2, 2, 2});
  Steps(engine, 1);
  PhysicsWorld& world = PhysicsWorld::Of(engine);

  struct Case {
    const char* what;
    glm::vec3 origin, direction;
    const platform::Collider* expected;
    float distance;
    glm::vec3 normal;
  };
  // Half the diagonal of a 2 by 2 square is √2, so a ray from x = 5 meets the turned edge after
  // about 3.586.
  const float corner = std::sqrt(2.0f);  // the turned cube's edge, from its centre
  const float diagonal = std::sqrt(0.5f);
  // The second row's direction has length 3 and still expects 10 - 4 = 6. The last row starts at
  // the cube's centre, so the cube is passed over and the ground answers, 3 below.
  const Case cases[] = {
      {"far out on the ground", {700, 1, -650}, {0, -1, 0}, huge, 1.0f, {0, 1, 0}},
      {"onto the cube's top", {0.2f, 10, 0.1f}, {0, -3, 0}, cube, 6.0f, {0, 1, 0}},
      {"onto the cube's edge", {5, 3, 0}, {-1, 0, 0}, cube, 5.0f - corner, {diagonal, 0, diagonal}},
      {"from inside the cube", {0, 3, 0}, {0, -1, 0}, huge, 3.0f, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(c.origin, c.direction, 50.0f, hit)) << c.what;
    EXPECT_EQ(hit.collider, c.expected) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 1e-3f)
        << c.what;
    // The absolute dot product accepts the normal or its opposite; the check after it settles the
    // sign.
    EXPECT_NEAR(glm::distance(std::abs(glm::dot(hit.normal, c.normal)), 1.0f), 0.0f, 1e-4f) << c.what;
    EXPECT_LT(glm::dot(hit.normal, c.direction), 0.0f) << c.what << ": the normal faces the ray";
  }
}

// A bundle answers each ray as Raycast would, whatever it meets: boxes, a
// sphere, the parts of a body, one body left out, nothing, a ray of no length.
TEST(PhysicsRaycast, ABundleAnswersEachRayAsItsOwnRaycast) {
  Engine engine;
  MakeGround(engine);
  Object& ball = engine.CreateObject("ball");
  ball.GetTransform().SetPosition({3, 1, 0});
  ball.AddComponent<platform::SphereCollider>()->SetRadius(1.0f);
  Object& car = engine.CreateObject("car");
  car.GetTransform().SetPosition({-3, 1, 0});
  auto* body = car.AddComponent<Rigidbody>();
  body->SetKinematic(true);
  car.AddComponent<BoxCollider>()->SetSize({2, 0.5f, 4});
  Object& roofBox = engine.CreateObject("roof box", &car.GetTransform());
  roofBox.GetTransform().SetLocalPosition({0, 0.5f, -1});
  roofBox.AddComponent<BoxCollider>()->SetSize({1, 0.5f, 1});
  Object& wall = engine.CreateObject("wall");
  wall.GetTransform().SetPositionAndRotation({0, 1, 4},
                                             glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  wall.AddComponent<BoxCollider>()->SetSize({6, 2, 0.3f});
  Steps(engine, 5);  // the broadphase has moved what stands still into its tree of fixed objects
  PhysicsWorld& world = PhysicsWorld::Of(engine);

  std::vector<PhysicsWorld::BundledRay> rays;
  auto add = [&](const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    // The reference is filled in before the next add, which may move the vector's elements.
    PhysicsWorld::BundledRay& ray = rays.emplace_back();
    ray.origin = origin;
    ray.direction = direction;
    ray.maxDistance = maxDistance;
  };
  // Eleven slightly slanted rays over the car, the ball and open ground. Each needs about 5.03 to
  // fall 5, well within its reach of 8.
  for (float x = -4.0f; x <= 4.0f; x += 0.8f) add({x, 5, -1}, {0.1f, -1, 0.05f}, 8.0f);
  add({0, 1, -3}, {0, 0, 1}, 20.0f);  // into the wall
  add({3, 1, -5}, {0, 0, 1}, 20.0f);  // into the ball's side
  add({0, 5, 0}, {0, 1, 0}, 20.0f);   // up into nothing
  add({0, 5, 0}, {0, 0, 0}, 20.0f);   // no direction
  add({0, 5, 0}, {0, -1, 0}, 0.0f);   // no reach
  ASSERT_GT(rays.size(), 8u) << "more rays than one bundle's chunk";
  // The casts give the braced list a single element type, which a bare nullptr beside a Rigidbody
  // pointer would not. The same rays go round twice, so the second pass must overwrite the first
  // one's answers.
  for (const Rigidbody* ignore :
       {static_cast<const Rigidbody*>(nullptr), static_cast<const Rigidbody*>(body)}) {
    world.RaycastBundle(rays, ignore);
    for (size_t i = 0; i < rays.size(); ++i) {
      const PhysicsWorld::BundledRay& ray = rays[i];
      RaycastHit alone;
      const bool met = world.Raycast(ray.origin, ray.direction, ray.maxDistance, alone, false, ignore);
      ASSERT_EQ(ray.met, met) << "ray " << i;
      // A miss has no hit to compare, so only the met flag counts for it.
      if (!met) continue;
      EXPECT_EQ(ray.hit.collider, alone.collider) << "ray " << i;
      EXPECT_EQ(ray.hit.rigidbody, alone.rigidbody) << "ray " << i;
      // Exact equality, not a tolerance: a bundle has to give the very same floats as a lone ray.
      EXPECT_EQ(ray.hit.distance, alone.distance) << "ray " << i;
      EXPECT_EQ(ray.hit.point, alone.point) << "ray " << i;
      EXPECT_EQ(ray.hit.normal, alone.normal) << "ray " << i;
    }
  }
  // Counted after the pass that leaves the car out. Rays that met the car before now reach the
  // ground, so the number is the same in both passes.
  EXPECT_EQ(std::count_if(rays.begin(), rays.end(), [](const auto& r) { return r.met; }), 13)
      << "eleven downwards, the wall, the ball";
}

TEST(PhysicsRaycast, SeesCollidersAsSoonAsTheyAreSwitchedOnOrOff) {
  // No step runs in this test, so a query has to see by itself what was added or switched since
  // the last one.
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
  // The box is still in the scene, merely disabled, so the ray goes on to the ground behind it.
  collider->SetEnabled(false);
  ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
  EXPECT_EQ(hit.collider, &ground);
}

TEST(PhysicsWorld, IsAddedOnFirstUseAndSteppedOncePerFixedStep) {
  Engine engine;
  // Find only looks and creates nothing, while adding the ground's collider is enough to bring the
  // world into being; Of then returns that same one.
  EXPECT_EQ(PhysicsWorld::Find(engine), nullptr);
  MakeGround(engine);
  PhysicsWorld* world = PhysicsWorld::Find(engine);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(&PhysicsWorld::Of(engine), world);
  EXPECT_EQ(world->Gravity(), glm::vec3(0, -9.81f, 0));
  // One second in frames of 1/60 still makes fifty steps of 0.02, so steps follow the fixed
  // interval and not the frame rate.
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
  // No step has run, so the bounds must come from the transform as it stands now.
  const platform::Bounds b = box->WorldBounds();
  // Local X (2 m wide after scale, its centre 1 m out) now runs along world -Z.
  EXPECT_NEAR(b.min.x, -1.0f, 1e-4f);
  // The local z size of 4 now lies along world x, giving 1 ± 2.
  EXPECT_NEAR(b.max.x, 3.0f, 1e-4f);
  EXPECT_NEAR(b.min.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max.y, 3.0f, 1e-4f);
  // The centre offset 0.5 is scaled to 1 and turned towards -z, so the centre is at 3 - 1 = 2,
  // with half the scaled width, 1, on either side.
  EXPECT_NEAR(b.min.z, 1.0f, 1e-4f);
  EXPECT_NEAR(b.max.z, 3.0f, 1e-4f);
  EXPECT_TRUE(b.Contains(box->WorldCenter()));
}

}  // namespace
