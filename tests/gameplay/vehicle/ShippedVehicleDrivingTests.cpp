// The showroom's vehicles as their templates build them, driven on flat
// ground: the tuning in vehicles.json must make each one pleasant to drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "gameplay/content/ContentTemplates.h"
#include "platform/audio/EngineSoundSynth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleAudioModel.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/gameplay/content/ContentTestSupport.h"

using platform::Object;

namespace {

// Each frame is run at exactly the fixed step, so a number of frames is a number of physics steps
// and times turn into counts by division.
constexpr float kStep = platform::Time::fixedDeltaTime;

// One vehicle on its own ground in its own engine. Both pointers refer to objects the engine
// holds, so they are good only as long as the lot is.
struct Lot {
  platform::Engine engine;
  Object* vehicle = nullptr;
  platform::VehicleController* car = nullptr;

  explicit Lot(const platform::ObjectTemplate& model) {
    Object& ground = engine.CreateObject("Ground");
    // The slab is 1 m thick with its centre at -0.5, which puts its top at y = 0. It reaches from
    // 100 m behind the start to 500 m ahead.
    ground.GetTransform().SetPosition({0.0f, -0.5f, 200.0f});
    ground.AddComponent<platform::BoxCollider>()->SetSize({400.0f, 1.0f, 600.0f});
    vehicle = &model.Instantiate(engine);
    // Null if the template has no controller, which the first test asserts against before it
    // drives.
    car = vehicle->GetComponent<platform::VehicleController>();
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kStep); ++i) engine.RunFrame(kStep);
  }
};

TEST_F(ShippedContent, EveryVehicleDrivesLikeItsKind) {
  struct Expect {
    const char* name;
    float slowestTop, fastestTop;  // m/s
    float turnSpeed;               // m/s it circles at
  };
  // Rows are matched to templates by position, so they must stand in the order the templates load
  // in. A new vehicle needs its row at the same place.
  const Expect expects[] = {{"Hatchback", 20, 30, 10},
                            {"Saloon", 22, 30, 10},
                            {"Estate", 21, 29, 10},
                            {"Pickup", 19, 27, 9},
                            {"SUV", 22, 31, 9},
                            {"Van", 18, 26, 9},
                            {"Coupe", 24, 33, 10},
                            {"Sports Car", 28, 38, 10},
                            {"Taxi", 22, 30, 10},
                            {"Police Car", 26, 35, 10},
                            {"Roadster", 25, 34, 10},
                            {"Grand Tourer", 28, 37, 10},
                            {"Off-Roader", 20, 28, 9},
                            {"Container Truck", 12, 19, 6},
                            {"Forklift", 7, 9, 5},
                            {"Flatbed Truck", 13, 20, 6},
                            {"Heavy Forklift", 8, 10.5f, 5}};
  const std::vector<platform::ObjectTemplate> models = LoadVehicleTemplates();
  // Equal sizes keep the index into the table in range below.
  ASSERT_EQ(models.size(), std::size(expects));
  for (size_t i = 0; i < models.size(); ++i) {
    const Expect& e = expects[i];
    SCOPED_TRACE(e.name);
    // Stops at the first name out of place, since the limits from there on would be another
    // vehicle's.
    ASSERT_EQ(models[i].name, e.name);
    {
      // The first lot is for the straight line: standing, top speed, braking. It is gone before
      // the second is built, so the circling starts from rest on a fresh slab.
      Lot lot(models[i]);
      ASSERT_NE(lot.car, nullptr);
      ASSERT_GE(lot.car->wheels.size(), 4u);
      for (const platform::WheelDef& w : lot.car->wheels)
        EXPECT_TRUE(w.visual) << "wheel nodes are found by name";
      EXPECT_NE(lot.vehicle->GetComponent<platform::VehicleAudioModel>(), nullptr);
      EXPECT_NE(lot.vehicle->GetComponentInChildren<platform::EngineSoundSynth>(), nullptr);
      // The springs take the weight first; only then is the resting place noted that the next five
      // seconds are held to.
      lot.Seconds(1.0f);
      const glm::vec3 rest = lot.vehicle->GetTransform().Position();
      lot.Seconds(5.0f);
      EXPECT_LT(glm::distance(lot.vehicle->GetTransform().Position(), rest), 0.01f) << "stands still";

      lot.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
      lot.Seconds(15.0f);
      const float top = lot.car->ForwardSpeed();
      EXPECT_GT(top, e.slowestTop);
      EXPECT_LT(top, e.fastestTop);
      // Ties the result to the vehicle's own tuning as well as to the table: with a limit of 30
      // m/s it must pass 27.9, so the engine has to overcome the drag almost up to the limit.
      EXPECT_GT(top, 0.93f * lot.car->MaxForwardSpeed());
      lot.car->SetInputs(0.0f, 0.0f, 1.0f, 0.0f);
      lot.Seconds(4.0f);
      EXPECT_LT(std::fabs(lot.car->ForwardSpeed()), 0.05f) << "brakes to a stop within four seconds";
    }
    {
      Lot lot(models[i]);
      lot.Seconds(1.0f);
      // Upright is 1, the highest value possible, and 99 is more wheels than a vehicle has, so
      // real samples take over both.
      float lowestUp = 1.0f;
      int fewestWheels = 99;
      for (int step = 0; step < static_cast<int>(20.0f / kStep); ++step) {
        const float v = lot.car->ForwardSpeed();
        // Five seconds straight ahead bring it up to speed before the wheel is turned. At 0.02 s a
        // step, steering begins after step 250.
        const bool turning = step > static_cast<int>(5.0f / kStep);
        // Full throttle below the circling speed and none at or above it, with no brake, so a
        // vehicle that scrubs off speed in the bend is seen to fall short.
        lot.car->SetInputs(turning ? 0.6f : 0.0f, v < e.turnSpeed ? 1.0f : 0.0f, 0.0f, 0.0f);
        lot.engine.RunFrame(kStep);
        if (turning) {
          // Taken at every step, so even a brief lean or a single lifted wheel counts. An up
          // component of 0.96 is a tilt of about 16 degrees.
          lowestUp = std::min(lowestUp, lot.vehicle->GetTransform().Up().y);
          fewestWheels = std::min(fewestWheels, lot.car->WheelsOnGround());
        }
      }
      EXPECT_GT(lowestUp, 0.96f) << "circles without tipping";
      EXPECT_EQ(fewestWheels, static_cast<int>(lot.car->wheels.size()));
      EXPECT_GT(lot.car->ForwardSpeed(), 0.8f * e.turnSpeed) << "grips rather than slides";
    }
  }
}

// A player who lets go of the throttle at parking-lot speed stops within a
// few seconds and a few car lengths, whatever the vehicle.
TEST_F(ShippedContent, EveryVehicleComesToRestSoonAfterLiftingOff) {
  for (const platform::ObjectTemplate& model : LoadVehicleTemplates()) {
    SCOPED_TRACE(model.name);
    Lot lot(model);
    lot.Seconds(1.0f);
    // Slow vehicles never see 10 m/s, so they lift off at nine tenths of their limit: one limited
    // to 8 m/s starts from 7.2.
    const float from = std::min(10.0f, 0.9f * lot.car->MaxForwardSpeed());
    lot.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
    for (int i = 0; i < static_cast<int>(20.0f / kStep) && lot.car->ForwardSpeed() < from; ++i)
      lot.engine.RunFrame(kStep);
    // The loop also ends when its 20 s run out; this tells the two endings apart.
    ASSERT_GE(lot.car->ForwardSpeed(), from);
    lot.car->SetInputs(0.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 liftedAt = lot.vehicle->GetTransform().Position();
    float seconds = 0.0f;
    // The limit ends the loop for a vehicle that keeps rolling, and the 15 s it reports then fail
    // the check on the time.
    while (seconds < 15.0f && lot.car->ForwardSpeed() > 0.05f) {
      lot.engine.RunFrame(kStep);
      seconds += kStep;
    }
    const float metres = glm::distance(lot.vehicle->GetTransform().Position(), liftedAt);
    std::printf("%s lifts off at %.1f m/s: rest after %.2f s, %.1f m\n", model.name.c_str(), from, seconds,
                metres);
    // The time is held from both sides: stopping too abruptly fails as well as rolling on too
    // long.
    EXPECT_GT(seconds, 2.0f) << "rolls on a little, no wall of engine braking";
    EXPECT_LT(seconds, 5.5f);
    EXPECT_LT(metres, 30.0f);
  }
}

// Left steer held turns every vehicle's heading to the left going forward and
// to the right going backwards, as a real one does, whether its steered wheels
// are in front (cars, trucks) or behind (forklifts).
TEST_F(ShippedContent, EveryVehicleTurnsTowardTheSideItIsSteeredTo) {
  struct Case {
    const char* way;
    float throttle, speed;  // m/s it is held at, signed
    float turn;             // +1: heading ends to the left of where it started
  };
  const Case cases[] = {{"forward", 1.0f, 3.0f, 1.0f}, {"reverse", -1.0f, -2.0f, -1.0f}};
  for (const platform::ObjectTemplate& model : LoadVehicleTemplates()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(model.name + " " + c.way);
      Lot lot(model);
      lot.Seconds(1.0f);
      const glm::vec3 left = -lot.vehicle->GetTransform().Right();
      const glm::vec3 ahead = lot.vehicle->GetTransform().Forward();
      // Signed yaw from the start, left positive, until it has clearly turned.
      float yaw = 0.0f;
      for (int i = 0; i < static_cast<int>(4.0f / kStep) && std::fabs(yaw) < 0.35f; ++i) {
        const bool slowEnough = std::fabs(lot.car->ForwardSpeed()) < std::fabs(c.speed);
        lot.car->SetInputs(-1.0f, slowEnough ? c.throttle : 0.0f, 0.0f, 0.0f);
        lot.engine.RunFrame(kStep);
        const glm::vec3 heading = lot.vehicle->GetTransform().Forward();
        yaw = std::atan2(glm::dot(heading, left), glm::dot(heading, ahead));
      }
      EXPECT_GT(c.turn * yaw, 0.35f) << "turned toward the steered side, yaw " << yaw;
    }
  }
}

// What a player feels of each vehicle's engine, measured on flat ground and
// printed as a table: seconds to 50 km/h (20 km/h for the slow forklifts),
// seconds to rest after lifting off at 36 km/h (or their top speed), and top
// speed. A heavy truck must feel heavier than a hatchback, and nothing may
// coast on for long once the player lets go.
TEST_F(ShippedContent, EveryVehiclePullsAndCoastsAsItsMassSays) {
  struct Kind {
    const char* prefix;
    float pullLo, pullHi;  // seconds to the pull-away speed
    float coastHi;         // seconds to rest at most
  };
  // Trucks and forklifts by name; everything else is a car.
  const Kind kinds[] = {{"Container Truck", 7.0f, 12.0f, 3.8f},
                        {"Flatbed Truck", 6.5f, 11.0f, 3.8f},
                        {"Forklift", 2.0f, 4.5f, 3.5f},
                        {"Heavy Forklift", 2.5f, 5.0f, 3.5f},
                        {"", 2.0f, 4.6f, 3.0f}};
  constexpr float kKmh = 1.0f / 3.6f;
  float hatchbackPull = 0.0f;
  std::printf("%-16s %8s %9s %9s %10s\n", "vehicle", "mass kg", "0-50 s", "coast s", "top km/h");
  for (const platform::ObjectTemplate& model : LoadVehicleTemplates()) {
    SCOPED_TRACE(model.name);
    const Kind* kind = &kinds[std::size(kinds) - 1];
    for (const Kind& k : kinds)
      if (*k.prefix && model.name == k.prefix) kind = &k;
    Lot lot(model);
    lot.Seconds(1.0f);
    const float pullTo = (lot.car->MaxForwardSpeed() > 50.0f * kKmh ? 50.0f : 20.0f) * kKmh;
    lot.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
    float pull = 0.0f;
    while (pull < 30.0f && lot.car->ForwardSpeed() < pullTo) {
      lot.engine.RunFrame(kStep);
      pull += kStep;
    }
    lot.Seconds(15.0f - pull);  // the lot is 500 m long
    const float top = lot.car->ForwardSpeed();
    // Up to 36 km/h (or a little under a forklift's top speed), then off every pedal.
    Lot coastLot(model);
    coastLot.Seconds(1.0f);
    const float liftAt = std::min(36.0f * kKmh, 0.95f * top);
    coastLot.car->SetInputs(0.0f, 1.0f, 0.0f, 0.0f);
    while (coastLot.car->ForwardSpeed() < liftAt) coastLot.engine.RunFrame(kStep);
    coastLot.car->SetInputs(0.0f, 0.0f, 0.0f, 0.0f);
    float coast = 0.0f;
    while (coast < 15.0f && coastLot.car->ForwardSpeed() > 0.05f) {
      coastLot.engine.RunFrame(kStep);
      coast += kStep;
    }
    std::printf("%-16s %8.0f %6s%.2f %9.2f %10.1f\n", model.name.c_str(),
                lot.vehicle->GetComponent<platform::Rigidbody>()->Mass(), pullTo > 40.0f * kKmh ? "" : "(20)",
                pull, coast, top / kKmh);
    if (model.name == "Hatchback") hatchbackPull = pull;
    EXPECT_GT(pull, kind->pullLo);
    EXPECT_LT(pull, kind->pullHi);
    EXPECT_GT(coast, 1.5f) << "rolls on a little, no wall of engine braking";
    EXPECT_LT(coast, kind->coastHi);
    if (std::string(kind->prefix).find("Truck") != std::string::npos) {
      EXPECT_GT(pull, 2.0f * hatchbackPull);
    }
  }
}

// Below walking pace with neither pedal pressed a vehicle stops within a
// second instead of creeping on, so stopping in a bay is the player's choice.
TEST_F(ShippedContent, EveryVehicleHoldsStillSoonBelowWalkingPace) {
  for (const platform::ObjectTemplate& model : LoadVehicleTemplates()) {
    SCOPED_TRACE(model.name);
    for (const float throttle : {1.0f, -1.0f}) {
      Lot lot(model);
      lot.Seconds(1.0f);
      lot.car->SetInputs(0.0f, throttle, 0.0f, 0.0f);
      while (std::fabs(lot.car->ForwardSpeed()) < 4.5f / 3.6f) lot.engine.RunFrame(kStep);
      lot.car->SetInputs(0.0f, 0.0f, 0.0f, 0.0f);
      const glm::vec3 liftedAt = lot.vehicle->GetTransform().Position();
      lot.Seconds(1.0f);
      EXPECT_LT(std::fabs(lot.car->ForwardSpeed()), 0.05f) << (throttle > 0 ? "forward" : "reverse");
      const glm::vec3 heldAt = lot.vehicle->GetTransform().Position();
      lot.Seconds(3.0f);
      EXPECT_LT(glm::distance(lot.vehicle->GetTransform().Position(), heldAt), 0.02f) << "and stays";
      EXPECT_LT(glm::distance(heldAt, liftedAt), 1.0f);
    }
  }
}

}  // namespace
