// The ray-cast vehicle on flat ground: standing, driving, braking, turning,
// getting back on its wheels and meeting thin things at speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleRespawner.h"
#include "tests/gameplay/vehicle/TestCar.h"

namespace {

// Names what the car ran into, in order.
struct Contacts : platform::Component {
  std::vector<std::string> with;
  void OnCollisionEnter(const platform::Collision& c) override { with.push_back(c.object->Name()); }
};

float HeadingDegrees(const platform::Transform& t) {
  const glm::vec3 f = t.Forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

TEST(VehiclePhysics, RestsStillWithoutCreepingOrJitter) {
  TestCar t;
  t.Seconds(1.0f);  // the springs take the weight
  ASSERT_EQ(t.car->WheelsOnGround(), 4);
  const glm::vec3 settled = t.Pose().Position();
  float worst = 0.0f;
  for (int i = 0; i < static_cast<int>(10.0f / TestCar::kStep); ++i) {
    t.Steps(1);
    worst = std::max(worst, glm::distance(t.Pose().Position(), settled));
  }
  EXPECT_LT(worst, 0.01f) << "metres from where it settled, at any step of 10 s";
  EXPECT_NEAR(settled.y, 0.0f, 0.03f) << "wheels stand where the data puts them";
  EXPECT_GT(t.Pose().Up().y, 0.9999f);
  EXPECT_LT(std::fabs(t.car->ForwardSpeed()), 1e-3f);
}

TEST(VehiclePhysics, AcceleratesToNearTopSpeedAndNeverBeyond) {
  TestCar t;
  t.Seconds(0.5f);
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  float fastest = 0.0f;
  float at5s = 0.0f;
  for (int i = 0; i < static_cast<int>(25.0f / TestCar::kStep); ++i) {
    t.Steps(1);
    fastest = std::max(fastest, t.car->ForwardSpeed());
    if (i == static_cast<int>(5.0f / TestCar::kStep)) at5s = t.car->ForwardSpeed();
  }
  EXPECT_GT(at5s, 12.0f) << "pulls away briskly";
  EXPECT_GT(t.car->ForwardSpeed(), 0.93f * TestCar::kTopSpeed);
  EXPECT_LE(fastest, TestCar::kTopSpeed);
  EXPECT_NEAR(HeadingDegrees(t.Pose()), 0.0f, 0.2f) << "straight ahead";
  EXPECT_GT(t.Pose().Up().y, 0.999f);
}

TEST(VehiclePhysics, NegativeThrottleDrivesBackwardsUpToTheReverseLimit) {
  TestCar t;
  t.Seconds(0.5f);
  t.car->SetInputs(0.0f, -1.0f, 0.0f, 0.0f);
  float fastest = 0.0f;
  for (int i = 0; i < static_cast<int>(8.0f / TestCar::kStep); ++i) {
    t.Steps(1);
    fastest = std::min(fastest, t.car->ForwardSpeed());
  }
  EXPECT_LT(t.car->ForwardSpeed(), -0.9f * TestCar::kReverseSpeed);
  EXPECT_GE(fastest, -TestCar::kReverseSpeed);
  EXPECT_LT(t.Pose().Position().z, -20.0f);
}

TEST(VehiclePhysics, BrakesToAStopAndStaysThere) {
  TestCar t;
  t.Seconds(0.5f);
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  ASSERT_TRUE(t.Until([&] { return t.car->ForwardSpeed() > 15.0f; }, 10.0f));
  const float from = t.Pose().Position().z;
  t.car->SetInputs(0.0f, 0.0f, 1.0f, 0.0f);
  ASSERT_TRUE(t.Until([&] { return std::fabs(t.car->ForwardSpeed()) < 0.01f; }, 5.0f));
  // 15 m/s at a little under 1 g takes about 12 m; far more means weak brakes.
  EXPECT_LT(t.Pose().Position().z - from, 20.0f);
  const glm::vec3 stopped = t.Pose().Position();
  float slowest = 0.0f;
  for (int i = 0; i < 100; ++i) {
    t.Steps(1);
    slowest = std::min(slowest, t.car->ForwardSpeed());
  }
  EXPECT_GT(slowest, -0.02f) << "the brake never pushes it backwards";
  EXPECT_LT(glm::distance(t.Pose().Position(), stopped), 0.01f);
}

// Seconds and metres from lifting off at `from` m/s to standing still.
struct Coast {
  float seconds = 0.0f, metres = 0.0f;
};
Coast CoastFrom(TestCar& t, float from) {
  t.Seconds(0.5f);
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_TRUE(t.Until([&] { return t.car->ForwardSpeed() >= from; }, 30.0f));
  t.car->SetInputs(0.0f, 0.0f, 0.0f, 0.0f);
  const float z = t.Pose().Position().z;
  Coast c;
  for (int i = 0; i < static_cast<int>(30.0f / TestCar::kStep) && t.car->ForwardSpeed() > 0.05f; ++i) {
    t.Steps(1);
    c.seconds += TestCar::kStep;
  }
  c.metres = t.Pose().Position().z - z;
  return c;
}

// Off the throttle the engine, the tyres and the air slow the vehicle, so a
// player who lets go comes to rest in a few seconds instead of rolling into
// a wall; a truck, heavier for its engine and bigger in the wind, a little later.
TEST(VehiclePhysics, LiftingOffAtTenMetresPerSecondComesToRestInAFewSeconds) {
  struct Case {
    const char* name;
    float mass, engineForce, dragArea;
    float fastest, slowest;  // seconds to rest
  };
  const Case cases[] = {{"car", TestCar::kMass, 5500.0f, 0.8f, 3.0f, 5.0f},
                        {"truck", 9000.0f, 30000.0f, 3.0f, 4.0f, 7.0f}};
  float carSeconds = 0.0f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestCar t;
    t.body->SetMass(k.mass);
    t.car->tuning.engineForce = k.engineForce;
    t.car->tuning.brakeForce = k.engineForce * 2.0f;
    t.car->tuning.dragArea = k.dragArea;
    const Coast c = CoastFrom(t, 10.0f);
    RecordProperty(std::string(k.name) + "_seconds", std::to_string(c.seconds));
    RecordProperty(std::string(k.name) + "_metres", std::to_string(c.metres));
    std::printf("coast from 10 m/s, %s: %.2f s, %.1f m\n", k.name, c.seconds, c.metres);
    EXPECT_GT(c.seconds, k.fastest);
    EXPECT_LT(c.seconds, k.slowest);
    EXPECT_LT(c.metres, 0.6f * 10.0f * c.seconds) << "slows hardest while fast, not only at the end";
    if (carSeconds == 0.0f)
      carSeconds = c.seconds;
    else
      EXPECT_GT(c.seconds, carSeconds) << "the truck rolls a little longer";
  }
  // From near top speed the car sheds most of it within a few seconds too.
  TestCar t;
  t.Seconds(0.5f);
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  ASSERT_TRUE(t.Until([&] { return t.car->ForwardSpeed() >= 18.0f; }, 30.0f));
  t.car->SetInputs(0.0f, 0.0f, 0.0f, 0.0f);
  t.Seconds(3.0f);
  EXPECT_LT(t.car->ForwardSpeed(), 11.0f);
}

TEST(VehiclePhysics, HandbrakeLocksTheRearWheelsAndStopsTheCar) {
  TestCar t;
  t.Seconds(0.5f);
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  ASSERT_TRUE(t.Until([&] { return t.car->ForwardSpeed() > 10.0f; }, 10.0f));
  t.car->SetInputs(0.0f, 0.0f, 0.0f, 1.0f);
  ASSERT_TRUE(t.Until([&] { return std::fabs(t.car->ForwardSpeed()) < 0.01f; }, 10.0f));
  EXPECT_GT(t.Pose().Up().y, 0.99f);
}

TEST(VehiclePhysics, TurnsFullCirclesAtModerateSpeedOnAllFourWheels) {
  for (float steer : {-0.6f, 0.6f}) {
    SCOPED_TRACE(steer);
    TestCar t;
    t.Seconds(0.5f);
    t.Until(
        [&] {
          t.Cruise(10.0f, 0.0f);
          return t.car->ForwardSpeed() > 9.5f;
        },
        10.0f);
    float turned = 0.0f, previous = HeadingDegrees(t.Pose()), lowestUp = 1.0f;
    int fewestWheels = 4;
    for (int i = 0; i < static_cast<int>(20.0f / TestCar::kStep); ++i) {
      t.Cruise(10.0f, steer);
      t.Steps(1);
      float now = HeadingDegrees(t.Pose());
      float delta = now - previous;
      if (delta > 180.0f) delta -= 360.0f;
      if (delta < -180.0f) delta += 360.0f;
      turned += delta;
      previous = now;
      lowestUp = std::min(lowestUp, t.Pose().Up().y);
      fewestWheels = std::min(fewestWheels, t.car->WheelsOnGround());
    }
    EXPECT_GT(std::fabs(turned), 720.0f) << "two circles in 20 s at 10 m/s";
    EXPECT_GT(turned * steer, 0.0f) << "turns the way it is steered";
    EXPECT_GT(lowestUp, 0.97f) << "leans a little, never tips";
    EXPECT_EQ(fewestWheels, 4) << "no wheel leaves the ground";
    EXPECT_GT(t.car->ForwardSpeed(), 8.0f) << "grips rather than slides";
  }
}

TEST(VehiclePhysics, SteeringAngleShrinksWithSpeed) {
  TestCar t;
  t.Seconds(0.5f);
  t.car->SetInputs(1.0f, 0.0f, 0.0f, 0.0f);
  t.Seconds(0.5f);
  const float parked = t.car->SteerAngle();
  EXPECT_NEAR(parked, 35.0f, 0.5f);
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  ASSERT_TRUE(t.Until([&] { return t.car->ForwardSpeed() > 18.0f; }, 15.0f));
  t.car->SetInputs(0.05f, 0.0f, 0.0f, 0.0f);
  t.Seconds(0.3f);
  const float atSpeed = t.car->SteerAngle() / 0.05f;
  EXPECT_LT(atSpeed, 0.6f * parked);
  EXPECT_GT(atSpeed, 0.3f * parked);
}

TEST(VehiclePhysics, ResetVehiclePutsAnOverturnedCarBackOnItsWheels) {
  TestCar t({0.0f, 0.0f, 0.0f}, 30.0f);
  t.Seconds(0.5f);
  // Turned on its roof, a little above where it stood.
  const glm::quat yaw = t.Pose().Rotation();
  t.Pose().SetPositionAndRotation({0.0f, 1.6f, 0.0f},
                                  yaw * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
  t.Seconds(2.0f);
  ASSERT_LT(t.Pose().Up().y, -0.9f) << "lies on its roof";
  EXPECT_LT(t.car->WheelsOnGround(), 4);

  t.car->ResetVehicle();
  EXPECT_GT(t.Pose().Up().y, 0.9999f);
  EXPECT_NEAR(HeadingDegrees(t.Pose()), 30.0f, 0.5f) << "rolled over, not turned: the heading stays";
  EXPECT_GT(t.Pose().Position().y, 0.1f);
  EXPECT_LT(t.Pose().Position().y, 1.0f);
  EXPECT_EQ(t.body->Velocity(), glm::vec3(0.0f));
  EXPECT_EQ(t.body->AngularVelocity(), glm::vec3(0.0f));
  t.Seconds(2.0f);
  EXPECT_EQ(t.car->WheelsOnGround(), 4);
  EXPECT_GT(t.Pose().Up().y, 0.999f);
  EXPECT_LT(glm::length(t.body->Velocity()), 0.05f);
}

// Righted where it stands, a car on its side against a wall or with its nose
// in another car would be put half inside it; the reset (and the respawn
// button's, which uses it) moves it to the nearest spot clear of both,
// facing the way it faced, and it stands there calmly.
TEST(VehiclePhysics, ResetMovesACarOutOfWhatItIsPinnedInto) {
  struct Case {
    const char* name;
    bool respawnButton;
    glm::vec3 wallCentre, wallSize;
    glm::vec3 carAt;
    float rollDegrees;
  };
  const Case cases[] = {
      // On its left side, its roof against a wall along its right.
      {"on its side at a wall", false, {1.6f, 1.5f, 0.0f}, {0.4f, 3.0f, 12.0f}, {0.6f, 0.9f, 0.0f}, 90.0f},
      {"on its side, respawn button",
       true,
       {1.6f, 1.5f, 0.0f},
       {0.4f, 3.0f, 12.0f},
       {0.6f, 0.9f, 0.0f},
       90.0f},
      // Nose half a metre into a parked car across its path.
      {"nose in a parked car", false, {0.0f, 0.75f, 2.7f}, {4.3f, 1.5f, 1.8f}, {0.0f, 0.3f, 0.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestCar t({0.0f, 0.0f, 0.0f}, 0.0f);
    platform::Object& wall = t.engine.CreateObject("Wall");
    wall.GetTransform().SetPosition(c.wallCentre);
    wall.AddComponent<platform::BoxCollider>()->SetSize(c.wallSize);
    auto* respawner = t.root->AddComponent<platform::VehicleRespawner>();
    t.Seconds(0.2f);
    t.Pose().SetPositionAndRotation(c.carAt, glm::angleAxis(glm::radians(c.rollDegrees), glm::vec3(0, 0, 1)));
    t.body->SetVelocity(glm::vec3(0.0f));
    t.Steps(1);
    const glm::vec3 before = t.Pose().Position();

    if (c.respawnButton)
      respawner->Respawn();
    else
      t.car->ResetVehicle();
    auto& world = platform::PhysicsWorld::Of(t.engine);
    EXPECT_FALSE(world.BodyOverlapsAt(*t.body, t.Pose().Position(), t.Pose().Rotation()))
        << "clear of the wall";
    EXPECT_GT(t.Pose().Up().y, 0.9999f);
    EXPECT_NEAR(HeadingDegrees(t.Pose()), 0.0f, 0.5f) << "facing the way it faced";
    const glm::vec3 moved = t.Pose().Position() - before;
    EXPECT_LT(glm::length(glm::vec2(moved.x, moved.z)), 1.6f) << "the nearest free spot";
    t.Seconds(2.0f);
    EXPECT_EQ(t.car->WheelsOnGround(), 4);
    EXPECT_LT(glm::length(t.body->Velocity()), 0.05f) << "stands calmly, not thrown out of the wall";
    EXPECT_LT(glm::length(t.body->AngularVelocity()), 0.05f);
  }
}

// Game code puts vehicles places (respawns, the end of a level); the first
// step there must not lever the tyres' forces about where the body was.
TEST(VehiclePhysics, APutDownCarStaysCalmWhereItWasPut) {
  TestCar t;
  t.Seconds(1.0f);
  const glm::vec3 there{60.0f, 0.0f, 150.0f};
  t.Pose().SetPosition(there);
  t.Seconds(1.0f);
  EXPECT_LT(glm::distance(t.Pose().Position(), there), 0.05f);
  EXPECT_GT(t.Pose().Up().y, 0.9999f);
  EXPECT_LT(glm::length(t.body->AngularVelocity()), 0.01f);
}

TEST(VehiclePhysics, MeetsAThinBoardAtTopSpeedInsteadOfPassingThrough) {
  TestCar t;
  auto* contacts = t.root->AddComponent<Contacts>();
  t.Seconds(0.5f);
  t.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
  ASSERT_TRUE(t.Until([&] { return t.car->ForwardSpeed() > 0.95f * TestCar::kTopSpeed; }, 20.0f));
  // A board 5 cm thick across the road, 25 m ahead of the car's nose: at
  // top speed the car covers eight times that in one step.
  const float boardZ = t.Pose().Position().z + 27.0f;
  platform::Object& board = t.engine.CreateObject("Board");
  board.GetTransform().SetPosition({0.0f, 0.75f, boardZ});
  board.AddComponent<platform::BoxCollider>()->SetSize({6.0f, 1.5f, 0.05f});
  float furthest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    t.Steps(1);
    furthest = std::max(furthest, t.Pose().Position().z);
  }
  ASSERT_FALSE(contacts->with.empty()) << "the board's owner hears of the hit";
  EXPECT_EQ(contacts->with.front(), "Board");
  EXPECT_LT(furthest + 2.0f, boardZ + 0.5f) << "the nose may dent the board, never get past it";
  EXPECT_LT(t.Pose().Position().z, boardZ);
}

TEST(VehiclePhysics, TheSameInputsGiveTheSameDrive) {
  auto drive = [] {
    TestCar t;
    for (int i = 0; i < 400; ++i) {
      t.car->SetInputs(std::sin(i * 0.02f), i < 300 ? 1.0f : 0.0f, i >= 300 ? 0.7f : 0.0f, 0.0f);
      t.Steps(1);
    }
    return std::pair(t.Pose().Position(), t.Pose().Rotation());
  };
  const auto a = drive();
  const auto b = drive();
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
}

}  // namespace
