// The shipped levels played through by teleporting from target to target: the
// content's triggers, bays and lifting data must work with the real rules.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/CarController.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/content/ContentTemplates.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/content/ContentTestSupport.h"

namespace {

// Swaps the fixture's small test content back for the shipped one, before
// anything has started.
void UseShippedContent(GameplayRun& run) {
  GameManager& game = run.Game();
  game.vehicleTemplates = LoadVehicleTemplates();
  game.parkingLevelTemplates = LoadLevelTemplates("city");
  game.portLevelTemplates = LoadLevelTemplates("port");
  game.freeModeTemplate = LoadFreeModeTemplate();
  game.freeModePos->GetTransform().SetPosition(LoadFreeModeSpawn().position);
}

glm::vec3 Ground(const platform::Object& o) {
  glm::vec3 p = o.GetTransform().Position();
  p.y = 0.05f;
  return p;
}

// Drives through every gate of a chain by standing in each in turn.
void PassGates(GameplayRun& run, const platform::Ref<platform::Object>& group, int& passed) {
  if (!group) return;
  for (platform::Transform* gate : group->GetTransform().Children()) {
    run.Teleport(Ground(gate->GetObject()));
    ++passed;
    EXPECT_TRUE(run.RunUntil("Checkpoint", 2.0f, passed)) << gate->GetObject().Name();
  }
}

// Puts the vehicle at rest on the ground at `position`, facing `forward`.
void PlaceFacing(GameplayRun& run, glm::vec3 position, const glm::vec3& forward) {
  position.y = 0.05f;
  const float yaw = std::atan2(forward.x, forward.z);
  run.Vehicle().GetTransform().SetPositionAndRotation(position, glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  auto* body = run.Vehicle().GetComponent<platform::Rigidbody>();
  body->SetVelocity(glm::vec3(0.0f));
  body->SetAngularVelocity(glm::vec3(0.0f));
}

// Works the desktop axes as a player holding the keys would: steers for a
// point 4 m ahead on the line from `from` to `to` and holds about `speed` m/s
// until level with `to`, then lets go; or, with a negative speed, backs
// straight for `seconds`.
void DriveAlong(GameplayRun& run, const glm::vec3& from, const glm::vec3& to, float speed, float seconds) {
  platform::Input& input = platform::Input::Of(run.engine);
  const glm::vec3 along = glm::normalize(to - from);
  for (int i = 0; i < static_cast<int>(seconds / GameplayRun::kFrame); ++i) {
    const platform::Transform& car = run.Vehicle().GetTransform();
    const float v = glm::dot(run.Vehicle().GetComponent<platform::Rigidbody>()->Velocity(), car.Forward());
    const float station = glm::dot(car.Position() - from, along);
    if (speed > 0.0f && station > glm::length(to - from)) break;
    float steer = 0.0f;
    if (speed > 0.0f) {
      const glm::vec3 aim = from + along * (station + 4.0f);
      const glm::vec3 f = car.Forward();
      const float error =
          std::atan2(aim.x - car.Position().x, aim.z - car.Position().z) - std::atan2(f.x, f.z);
      steer = std::clamp(std::remainder(error, 6.2831853f) * 2.5f, -1.0f, 1.0f);
    }
    const float gap = std::fabs(speed) - std::fabs(v);
    const float pedal = gap > 0.0f ? std::clamp(0.2f + 0.5f * gap, 0.0f, 1.0f) : 0.0f;
    input.SetAnalogAxis("Horizontal", steer);
    input.SetAnalogAxis("Vertical", speed > 0.0f ? pedal : -pedal);
    run.Frames(1);
  }
  input.SetAnalogAxis("Horizontal", 0.0f);
  input.SetAnalogAxis("Vertical", 0.0f);
  run.Seconds(1.0f);
}

}  // namespace

// A player who brushes a parked car's flank at walking pace, or backs gently
// into its bumper and leans on it, has bumped it once each time: one of the
// three lives, however often the touch breaks and comes back on the way.
TEST_F(ShippedContent, AScrapeAtWalkingPaceAndAGentleReverseCostOneLifeEach) {
  GameplayRun::Options options;
  options.mode = 1;
  options.level = 0;
  options.vehicle = 0;
  GameplayRun run(options);
  UseShippedContent(run);
  run.Seconds(4.5f);  // the countdown
  const float halfWidth = 0.9f, halfLength = 2.15f;
  platform::Object* shape = run.Vehicle().FindChild("Body Collider");
  ASSERT_NE(shape, nullptr);
  const float carHalfWidth = shape->GetComponent<platform::BoxCollider>()->Size().x * 0.5f;
  // A parked car with room along its left flank and in front of it: no
  // other parked car where the scrape and the reverse are driven.
  auto roomBeside = [&](const platform::Object& car) {
    const platform::Transform& t = car.GetTransform();
    for (int i = 0; platform::Object* other = run.Find("Parked Car " + std::to_string(i)); ++i) {
      if (other == &car) continue;
      const glm::vec3 d = other->GetTransform().Position() - t.Position();
      const float along = glm::dot(d, t.Forward()), across = glm::dot(d, t.Right());
      if (along > -halfLength - 4.0f && along < halfLength + 8.0f && across > -6.0f && across < 2.5f)
        return false;
    }
    return true;
  };
  platform::Object* parked = nullptr;
  for (int i = 0; !parked; ++i) {
    platform::Object* car = run.Find("Parked Car " + std::to_string(i));
    ASSERT_NE(car, nullptr) << "the first city level has a parked car with room beside it";
    if (roomBeside(*car)) parked = car;
  }
  ASSERT_TRUE(parked->CompareTag("Vehicle"));
  const platform::Transform& other = parked->GetTransform();
  const glm::vec3 centre = other.Position(), ahead = other.Forward(), side = other.Right();

  // Alongside with 15 cm to spare, then steering for a line 15 cm into its
  // flank: our front corner rubs along its side, the touch breaking and
  // coming back every few steps, until past its front.
  const float lane = halfWidth + carHalfWidth - 0.15f;
  const glm::vec3 laneStart = centre - side * lane - ahead * halfLength;
  const glm::vec3 laneEnd = centre - side * lane + ahead * (halfLength + 2.5f);
  PlaceFacing(run, laneStart - side * 0.3f - ahead * 1.0f, ahead);
  DriveAlong(run, laneStart, laneEnd, 1.4f, 12.0f);
  EXPECT_GT(glm::dot(run.Vehicle().GetTransform().Position() - centre, ahead), halfLength) << "drove past it";
  EXPECT_EQ(run.Count("VehicleHit"), 1) << "one scrape, one bump";
  EXPECT_EQ(run.Game().hitCounter, 2);
  EXPECT_EQ(run.Game().hitCounterText->text, "2 / 3");

  // Backing into its front bumper at a slow walk and holding the pedal there.
  PlaceFacing(run, centre + ahead * (halfLength + 2.0f + 3.0f), ahead);
  run.Seconds(0.5f);
  DriveAlong(run, glm::vec3(0.0f), ahead, -1.0f, 6.0f);
  EXPECT_EQ(run.Count("VehicleHit"), 2) << "one gentle reverse, one bump";
  EXPECT_EQ(run.Game().hitCounter, 1);
  EXPECT_EQ(run.Count("MissionFail"), 0);
}

TEST_F(ShippedContent, EveryLevelCanBeFinishedByReachingItsTargets) {
  struct Case {
    int mode;  // 1 city, 2 port
    int level;
    int vehicle;  // forklift levels are played with the forklift
  };
  const Case cases[] = {{1, 0, 0}, {1, 1, 1}, {1, 24, 7}, {2, 0, 13}, {2, 1, 14}, {2, 39, 15}, {2, 37, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level));
    GameplayRun::Options options;
    options.mode = c.mode;
    options.level = c.level;
    options.vehicle = c.vehicle;
    GameplayRun run(options);
    UseShippedContent(run);
    run.Seconds(4.5f);  // the countdown
    ASSERT_TRUE(run.Game().levelInfo);
    const LevelInfo& info = *run.Game().levelInfo;

    int passed = 0;
    PassGates(run, info.waypoints1, passed);
    if (info.levelType == LevelType::ForkLifter) {
      run.Teleport(Ground(*info.parkingPos1));
      ASSERT_TRUE(run.RunUntil("Parking1Complete", 3.0f));
      run.Game().moveSlider->SetValue(run.Game().carController->moverPartMax);
      ASSERT_TRUE(run.RunUntil("VehicleLifted", 4.0f)) << "the forks reach the lifted height";
      EXPECT_TRUE(
          info.objToLift->GetTransform().IsChildOf(run.Game().carController->moverPart->GetTransform()));
      PassGates(run, info.waypoints2, passed);
    }
    run.Teleport(Ground(*info.carEndPos));
    EXPECT_TRUE(run.RunUntil("MissionComplete", 3.0f));
    EXPECT_EQ(run.Count("MissionFail"), 0);
  }
}

TEST_F(ShippedContent, EveryFreeModeDestinationEndsTheDrive) {
  for (const char* destination : {"High Street", "Market Car Park", "Harbour Dock", "Quay Berth"}) {
    SCOPED_TRACE(destination);
    GameplayRun::Options options;
    options.mode = 0;
    GameplayRun run(options);
    UseShippedContent(run);
    run.Seconds(4.5f);
    platform::Object* place = run.Find(destination);
    ASSERT_NE(place, nullptr);
    run.Teleport(Ground(*place->GetComponent<LevelInfo>()->carEndPos));
    ASSERT_FALSE(run.Texts("NextDestination", "name").empty()) << "a destination is marked from the start";
    ASSERT_TRUE(run.RunUntil("LevelComplete", 3.0f));
    EXPECT_EQ(run.Texts("LevelComplete", "destination"), std::vector<std::string>{destination});
    run.Frames(1);
    // The banner says where and what it paid; the mark goes on to another.
    GameManager& game = run.Game();
    EXPECT_TRUE(run.Shown(game.destinationBanner));
    EXPECT_EQ(run.Find("DestinationName")->GetComponent<platform::Text>()->text,
              std::string("You reached ") + destination);
    EXPECT_EQ(game.destinationPayText->text, "+" + std::to_string(GameManager::kDestinationReward));
    for (const GameplayRun::Stamp& stamp : run.timeline) {
      if (stamp.event != "LevelComplete") continue;
      EXPECT_EQ(stamp.fields.value("paid", 0), GameManager::kDestinationReward);
    }
    const std::vector<std::string> marked = run.Texts("NextDestination", "name");
    EXPECT_NE(marked.back(), destination) << "the one reached is not marked again";
  }
}
