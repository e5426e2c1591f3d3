/*
 * Checks how bodies move under the physics step: coming to rest, answering forces and gravity,
 * teleporting, leaving and rejoining the world, flying fast, and having their shape changed while
 * simulated. Several tests are tables of cases, where each case gets a fresh Engine, is set up by
 * a lambda, runs a number of fixed steps and is compared with a value worked out by hand. Tests
 * write transforms, velocities and collider settings; the step writes the simulated pose back into
 * the transform. A step is 0.02 s, so 50 steps make one second.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestSupport.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

using platform::BoxCollider;
using platform::Engine;
using platform::Object;
using platform::Rigidbody;
using namespace physics_test;

namespace {

TEST(Rigidbody, ShapesComeToRestOnTheGroundAtTheirHeight) {
  struct Case {
    const char* name;
    std::function<void(Object&)> build;
    // The distance from the origin down to the shape's lowest point, as the ground's top is at 0.
    float restingY;  // of the object's origin
  };
  const Case cases[] = {
      {"unit box", [](Object& o) { o.AddComponent<platform::BoxCollider>(); }, 0.5f},
      {"box scaled by its transform",
       [](Object& o) {
         // The unit box becomes 2 m high, so its centre rests at 1 rather than 0.5.
         o.GetTransform().SetLocalScale(glm::vec3(2.0f));
         o.AddComponent<platform::BoxCollider>();
       },
       1.0f},
      {"box below its origin",
       [](Object& o) {
         // The box spans from 1 m below the origin up to the origin itself, so the origin rests a
         // full metre up.
         o.AddComponent<platform::BoxCollider>()->SetCenter({0, -0.5f, 0});
       },
       1.0f},
      {"sphere", [](Object& o) { o.AddComponent<platform::SphereCollider>()->SetRadius(0.3f); }, 0.3f},
      {"capsule lying down",
       [](Object& o) {
         // A quarter turn about Z lays the capsule's long axis along X, so only its radius, not
         // its height, decides where it rests.
         o.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
         auto* capsule = o.AddComponent<platform::CapsuleCollider>();
         capsule->SetRadius(0.25f);
         capsule->SetHeight(2.0f);
       },
       0.25f},
      {"hull of a cube (plus its margin)",
       [](Object& o) {
         std::vector<glm::vec3> corners;
         // The three low bits of i choose the sign on X, Y and Z: i = 5 gives (0.5, -0.5, 0.5).
         for (int i = 0; i < 8; ++i)
           corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
         o.AddComponent<platform::MeshCollider>()->SetPoints(corners);
       },
       0.51f},
  };
  for (const Case& c : cases) {
    Engine engine;
    MakeGround(engine);
    Object& o = engine.CreateObject(c.name);
    o.GetTransform().SetPosition({0, 3, 0});
    c.build(o);
    auto* body = o.AddComponent<Rigidbody>();
    // Three seconds; the fall from 3 m takes well under one, and the rest is for settling.
    Steps(engine, 150);
    // The 4 mm tolerance is tight enough to tell the hull's 0.51 from the plain box's 0.5.
    EXPECT_NEAR(o.GetTransform().Position().y, c.restingY, 0.004f) << c.name;
    EXPECT_NEAR(o.GetTransform().Position().x, 0.0f, 1e-3f) << c.name;
    EXPECT_LT(glm::length(body->Velocity()), 0.01f) << c.name;
  }
}

TEST(Rigidbody, IdenticalRunsGiveBitIdenticalPoses) {
  // Each run builds its own Engine and keeps nothing from the one before. The cubes are offset,
  // turned and spinning, so they tumble into contacts, where a difference in solving order would
  // show.
  auto run = [] {
    Engine engine;
    MakeGround(engine);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 5; ++i) {
      Rigidbody& b = MakeCube(engine, "cube", {0.3f * i, 1.0f + 1.1f * i, 0.2f * i}, 0.8f);
      b.GetTransform().SetRotation(glm::angleAxis(0.4f * i, glm::normalize(glm::vec3(1, 2, 3))));
      b.SetAngularVelocity({0.5f, 0, 1.0f});
      bodies.push_back(&b);
    }
    std::vector<float> trace;
    for (int frame = 0; frame < 120; ++frame) {
      engine.RunFrame(kStep);
      for (Rigidbody* b : bodies) {
        const glm::vec3 p = b->GetTransform().Position();
        const glm::quat r = b->GetTransform().Rotation();
        // Seven floats per body and frame, 5 * 120 * 7 = 4200 in all, so a difference in a single
        // frame is caught even if the final poses agree.
        trace.insert(trace.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
      }
    }
    return trace;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  // Compared float by float without tolerance.
  EXPECT_TRUE(first == second) << "two runs of the same scene diverged";
}

TEST(Rigidbody, KinematicBodyHoldsStillUntilReleased) {
  Engine engine;
  MakeGround(engine);
  Rigidbody& cube = MakeCube(engine, "cube", {0, 5, 0});
  cube.SetKinematic(true);
  Steps(engine, 50);
  EXPECT_EQ(cube.GetTransform().Position(), glm::vec3(0, 5, 0));
  EXPECT_EQ(cube.Velocity(), glm::vec3(0.0f));

  // Moved by its transform it goes there, and its velocity shows the move.
  cube.GetTransform().SetPosition({1, 5, 0});
  Steps(engine, 1);
  EXPECT_EQ(cube.GetTransform().Position(), glm::vec3(1, 5, 0));
  // One metre in a single 0.02 s step reads as 50 m/s.
  EXPECT_NEAR(cube.Velocity().x, 1.0f / kStep, 1e-2f);
  // A step without a move brings the velocity back to zero. Without this step the release below
  // would start from that 50 m/s.
  Steps(engine, 1);
  EXPECT_NEAR(glm::length(cube.Velocity()), 0.0f, 1e-5f);

  cube.SetKinematic(false);
  Steps(engine, 25);  // half a second of free fall: about 1.2 m
  // The formula gives 1.226 m. Stepping velocity before position gives 9.81 * 0.0004 * (1 + ... +
  // 25) = 1.275 m, which the 0.05 tolerance just covers.
  EXPECT_NEAR(cube.GetTransform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_NEAR(cube.GetTransform().Position().x, 1.0f, 1e-4f);
}

TEST(Rigidbody, VelocityRoundTripsAndMovedTransformsTeleport) {
  Engine engine;
  Rigidbody& cube = MakeCube(engine, "cube", {0, 0, 0});
  // There is no ground in this scene, so with gravity off nothing but the set velocity moves the
  // cube.
  cube.SetUseGravity(false);
  cube.SetVelocity({3, 0, 0});
  cube.SetAngularVelocity({0, 1, 0});
  EXPECT_EQ(cube.Velocity(), glm::vec3(3, 0, 0));
  EXPECT_EQ(cube.AngularVelocity(), glm::vec3(0, 1, 0));
  Steps(engine, 50);
  EXPECT_NEAR(cube.GetTransform().Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(cube.Velocity().x, 3.0f, 1e-5f);

  cube.GetTransform().SetPosition({10, 5, 0});
  Steps(engine, 1);
  // The step starts from the new place and adds 3 * 0.02 = 0.06 m. Unlike a kinematic body, a
  // dynamic one does not turn the jump into velocity.
  EXPECT_NEAR(cube.GetTransform().Position().x, 10.0f + 3.0f * kStep, 1e-4f);
  EXPECT_NEAR(cube.GetTransform().Position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(cube.Velocity().x, 3.0f, 1e-5f) << "a teleport keeps the velocity";
}

TEST(Rigidbody, ForcesAndImpulsesChangeVelocityByMomentum) {
  struct Pusher : platform::Component {
    std::function<void(Rigidbody&)> push;
    // A force acts for one step only, so it has to be added again in each. This calls push without
    // a check, so push must be set before the first step.
    void FixedUpdate() override { push(*GetObject().GetComponent<Rigidbody>()); }
  };
  struct Case {
    const char* name;
    std::function<void(Rigidbody&)> everyStep;
    glm::vec3 velocityAfterOneSecond;
    bool spins;
  };
  const Case cases[] = {
      {"10 N on 2 kg",
       [](Rigidbody& b) {
         b.AddForce({10, 0, 0});
       },
       {5, 0, 0},
       false},
      {"10 N off the centre of mass",
       [](Rigidbody& b) {
         // The centre is read afresh each step, so the force stays 0.5 m above it in world space
         // however far the cube has turned.
         b.AddForceAtPosition({10, 0, 0}, b.WorldCenterOfMass() + glm::vec3(0, 0.5f, 0));
       },
       {5, 0, 0},
       true},
      {"0.2 N s each step",
       [](Rigidbody& b) {
         // Fifty impulses of 0.2 N s add up to 10 N s, which on 2 kg is 5 m/s, the same as 10 N
         // held for a second.
         b.AddImpulse({0, 0, 0.2f});
       },
       {0, 0, 5},
       false},
  };
  for (const Case& c : cases) {
    Engine engine;
    Rigidbody& cube = MakeCube(engine, "cube", {0, 0, 0});
    cube.SetMass(2.0f);
    cube.SetUseGravity(false);
    // Keeps damping from wearing down the spin that is checked at the end.
    cube.SetAngularDamping(0.0f);
    cube.GetObject().AddComponent<Pusher>()->push = c.everyStep;
    Steps(engine, 50);
    // All 50 pushes must count: with one lost, the speed would be 4.9.
    EXPECT_NEAR(cube.Velocity().x, c.velocityAfterOneSecond.x, 1e-3f) << c.name;
    EXPECT_NEAR(cube.Velocity().z, c.velocityAfterOneSecond.z, 1e-3f) << c.name;
    // Works in both directions: the off-centre push must spin the cube, and the central ones must
    // not.
    EXPECT_EQ(glm::length(cube.AngularVelocity()) > 0.1f, c.spins) << c.name;
  }
}

TEST(Rigidbody, GravityCanBeSwitchedOffPerBodyOrForTheWorld) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Rigidbody&)> setUp;
    float fallAfterOneSecond;
  };
  const Case cases[] = {
      {"default", [](Engine&, Rigidbody&) {}, 0.5f * 9.81f},
      {"body without gravity", [](Engine&, Rigidbody& b) { b.SetUseGravity(false); }, 0.0f},
      {"moon",
       [](Engine& e, Rigidbody&) {
         // The world already exists here, because setUp runs after MakeCube has added a collider
         // and a body.
         e.GetSystem<platform::PhysicsWorld>()->SetGravity({0, -1.62f, 0});
       },
       0.5f * 1.62f},
  };
  for (const Case& c : cases) {
    Engine engine;
    Rigidbody& cube = MakeCube(engine, "cube", {0, 100, 0});
    c.setUp(engine, cube);
    // With velocity stepped first, the default case falls 9.81 * 0.0004 * (1 + ... + 50) = 5.003 m
    // against 4.905 by formula: 2 % more, inside the 3 % allowed.
    Steps(engine, 50);
    // Bullet integrates velocity first, so it falls one step's worth further.
    EXPECT_NEAR(100.0f - cube.GetTransform().Position().y, c.fallAfterOneSecond,
                c.fallAfterOneSecond * 0.03f + 1e-5f)
        << c.name;
  }
}

TEST(Rigidbody, DeactivatedBodyLeavesTheWorldAndReturnsAtRest) {
  Engine engine;
  MakeGround(engine);
  Rigidbody& cube = MakeCube(engine, "cube", {0, 10, 0});
  Steps(engine, 25);
  // Makes sure there is real speed to lose, or the zero velocity checked later would prove
  // nothing.
  ASSERT_LT(cube.Velocity().y, -1.0f);

  cube.GetObject().SetActive(false);
  EXPECT_FALSE(cube.IsSimulated());
  const glm::vec3 parked = cube.GetTransform().Position();
  Steps(engine, 25);
  EXPECT_EQ(cube.GetTransform().Position(), parked) << "nothing moves it while it is away";

  cube.GetTransform().SetPosition({5, 8, 0});
  cube.GetObject().SetActive(true);
  // Read before the next step, so returning to the world must itself have cleared the velocity.
  EXPECT_EQ(cube.Velocity(), glm::vec3(0.0f));
  Steps(engine, 1);
  EXPECT_NEAR(cube.GetTransform().Position().x, 5.0f, 1e-5f);
  // From rest, one step falls about 4 mm. With the old speed of nearly 5 m/s it would fall about
  // 0.1 m and fail.
  EXPECT_NEAR(cube.GetTransform().Position().y, 8.0f, 0.01f) << "back where the transform says, from rest";
}

TEST(Rigidbody, FastBodiesDoNotTunnelThroughThinWalls) {
  struct Case {
    const char* name;
    std::function<void(Object&)> build;
  };
  const Case cases[] = {
      {"ball", [](Object& o) { o.AddComponent<platform::SphereCollider>()->SetRadius(0.1f); }},
      {"small box", [](Object& o) { o.AddComponent<platform::BoxCollider>()->SetSize(glm::vec3(0.2f)); }},
      {"box on a child, off centre",
       [](Object& o) {
         // The body is added to the parent afterwards, so this child box and the ball become parts
         // of one body, with the box 0.3 m above its origin.
         Object& part = o.GetEngine().CreateObject("part", &o.GetTransform());
         part.GetTransform().SetLocalPosition({0, 0.3f, 0});
         part.AddComponent<platform::BoxCollider>()->SetSize(glm::vec3(0.2f));
         o.AddComponent<platform::SphereCollider>()->SetRadius(0.1f);
       }},
  };
  for (const Case& c : cases) {
    Engine engine;
    Object& wall = engine.CreateObject("wall");
    wall.GetTransform().SetPosition({5.0f, 0, 0});
    wall.AddComponent<platform::BoxCollider>()->SetSize({0.2f, 4, 4});
    Object& shot = engine.CreateObject("shot");
    shot.GetTransform().SetPosition({0.35f, 0, 0});  // no step ends touching the wall
    c.build(shot);
    auto* body = shot.AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // At 40 m/s a step covers 0.8 m, four times the wall's thickness. The centre would go from
    // 4.35 to 5.15 in one step, from before the wall at 4.9 to past it at 5.1.
    body->SetVelocity({40, 0, 0});
    Steps(engine, 25);  // 20 m of flight if nothing stops it
    // Stopping at the wall and bouncing back both pass.
    EXPECT_LT(shot.GetTransform().Position().x, 5.0f) << c.name;
  }
}

TEST(Rigidbody, TriggersDoNotHoldBodiesUp) {
  Engine engine;
  MakeGround(engine);
  Object& zone = engine.CreateObject("zone");
  zone.GetTransform().SetPosition({0, 1, 0});
  auto* volume = zone.AddComponent<platform::BoxCollider>();
  // The zone reaches from the ground up to y = 2. If it were solid, the cube would rest on it at
  // 2.5.
  volume->SetSize({4, 2, 4});
  volume->SetTrigger(true);
  Rigidbody& cube = MakeCube(engine, "cube", {0, 4, 0});
  Steps(engine, 100);
  EXPECT_NEAR(cube.GetTransform().Position().y, 0.5f, 0.004f);
}

TEST(Rigidbody, StaticCollidersFollowTheirMovedTransform) {
  Engine engine;
  platform::BoxCollider& ground = MakeGround(engine);
  Rigidbody& cube = MakeCube(engine, "cube", {0, 2, 0});
  Steps(engine, 75);
  ASSERT_NEAR(cube.GetTransform().Position().y, 0.5f, 0.004f);
  ground.GetTransform().SetPosition({0, -2.5f, 0});  // top now at -2
  // Falling the 2 m takes about 0.64 s of these 1.5 s. The cube must notice that its support has
  // gone, then land on the slab in its new place.
  Steps(engine, 75);
  EXPECT_NEAR(cube.GetTransform().Position().y, -1.5f, 0.004f);
}

TEST(Rigidbody, ShapeFollowsChangesToItsColliders) {
  struct Case {
    const char* name;
    std::function<void(Engine&, Rigidbody&)> change;
    float restingY;  // after the change
  };
  const Case cases[] = {
      {"object scaled up", [](Engine&, Rigidbody& b) { b.GetTransform().SetLocalScale(glm::vec3(2)); }, 1.0f},
      {"box grown",
       [](Engine&, Rigidbody& b) {
         // The box now reaches 1 m below the ground's top, so contact has to push the cube up
         // until its centre is at 1.5.
         b.GetObject().GetComponent<BoxCollider>()->SetSize({1, 3, 1});
       },
       1.5f},
      {"static box reparented under it",
       [](Engine& e, Rigidbody& b) {
         Object& plank = e.CreateObject("plank");
         plank.GetTransform().SetPosition({10, 10, 0});
         plank.AddComponent<BoxCollider>();
         // Once under the cube, the plank's box belongs to the cube's body. At local y = -1 it
         // reaches 1.5 m below the origin, which becomes the resting height.
         plank.GetTransform().SetParent(&b.GetTransform(), false);
         plank.GetTransform().SetLocalPosition({0, -1, 0});
         b.GetTransform().SetPosition({0, 3, 0});  // dropped again, standing on the plank
       },
       1.5f},
      {"Rigidbody destroyed: the box stays as a static one",
       [](Engine&, Rigidbody& b) {
         b.Destroy();
         // With no body left, gravity does not act on it, so it must stay exactly where it is put.
         b.GetTransform().SetPosition({0, 4, 0});
       },
       4.0f},
      {"collider made a trigger: it falls through",
       [](Engine&, Rigidbody& b) { b.GetObject().GetComponent<BoxCollider>()->SetTrigger(true); }, -8.0f},
  };
  for (const Case& c : cases) {
    Engine engine;
    MakeGround(engine);
    Rigidbody& cube = MakeCube(engine, "cube", {0, 0.5f, 0});
    Steps(engine, 10);
    c.change(engine, cube);
    Steps(engine, 75);
    // Looked up by name, since one case has destroyed the Rigidbody that `cube` refers to. The
    // trigger case falls freely for 1.5 s, to about -10.7, so its wide tolerance only confirms
    // that it went through the ground.
    EXPECT_NEAR(engine.FindObject("cube")->GetTransform().Position().y, c.restingY,
                c.restingY < 0 ? 5.0f : 0.004f)
        << c.name;
  }
}

TEST(Rigidbody, ColliderEnabledLaterBecomesPartOfTheBody) {
  Engine engine;
  MakeGround(engine);
  Object& car = engine.CreateObject("car");
  car.GetTransform().SetPosition({0, 3, 0});
  auto* body = car.AddComponent<Rigidbody>();
  Object& chassis = engine.CreateObject("chassis", &car.GetTransform());
  chassis.GetTransform().SetLocalPosition({0, -0.25f, 0});
  auto* box = chassis.AddComponent<platform::BoxCollider>();
  box->SetSize({2, 0.5f, 4});
  // The body first runs without any enabled collider, so the box has to be taken in later, while
  // the simulation is going.
  box->SetEnabled(false);
  Steps(engine, 10);
  box->SetEnabled(true);
  Steps(engine, 150);
  // The chassis box (not a collider of its own) now carries the car on the ground.
  EXPECT_EQ(box->AttachedRigidbody(), body);
  // The box spans 0.5 m below the car's origin up to it, so the origin rests at 0.5. The centre of
  // mass must follow the box to 0.25 and not stay at the origin.
  EXPECT_NEAR(car.GetTransform().Position().y, 0.5f, 0.004f);
  EXPECT_NEAR(body->WorldCenterOfMass().y, 0.25f, 0.004f);
}

}  // namespace
