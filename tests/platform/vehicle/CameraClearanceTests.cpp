// The camera never looks at the world from inside a wall: it is pulled in
// ahead of what stands between it and the vehicle and eases back out, whether
// the follow camera or an end-shot mount placed it; trigger volumes in the way
// are faded instead.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CameraClearance.h"
#include "platform/vehicle/FollowCamera.h"

using platform::Object;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A car-sized body standing on the ground at the origin, facing +Z, and the
// player's camera following it from 7.5 m behind.
struct Stage {
  platform::Engine engine;
  Object* car = nullptr;
  Object* camera = nullptr;
  platform::FollowCamera* follow = nullptr;
  platform::CameraClearance* clearance = nullptr;

  Stage() {
    Object& ground = engine.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<platform::BoxCollider>()->SetSize({200, 1, 200});
    Object& c = engine.CreateObject("Car");
    c.GetTransform().SetPosition({0, 0.75f, 0});
    c.AddComponent<platform::BoxCollider>()->SetSize({1.8f, 1.5f, 4.0f});
    c.AddComponent<platform::Rigidbody>()->SetMass(1000.0f);
    car = &c;
    Object& cam = engine.CreateObject("MainCamera");
    cam.AddComponent<platform::Camera>();
    follow = cam.AddComponent<platform::FollowCamera>();
    clearance = cam.AddComponent<platform::CameraClearance>();
    follow->target = car;
    camera = &cam;
    engine.RunFrame(kFrame);
    follow->SnapToTarget();
  }
  Object& Wall(const std::string& name, const glm::vec3& centre, const glm::vec3& size,
               bool trigger = false) {
    Object& w = engine.CreateObject(name);
    w.GetTransform().SetPosition(centre);
    auto* box = w.AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    w.AddComponent<platform::MeshRenderer>()->size = size;
    return w;
  }
  glm::vec3 Focus() const { return car->GetTransform().Position() + glm::vec3(0, follow->lookHeight, 0); }
  glm::vec3 Eye() const { return camera->GetTransform().Position(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  // Whether anything solid but the car lies between the look point and the eye.
  bool Blocked() {
    platform::RaycastHit hit;
    const glm::vec3 dir = Eye() - Focus();
    return platform::PhysicsWorld::Of(engine).Raycast(Focus(), dir, glm::length(dir), hit, false,
                                                      car->GetComponent<platform::Rigidbody>());
  }
};

TEST(CameraClearance, PullsInAheadOfAWallAtOnceAndEasesBackOutWhenItGoes) {
  Stage s;
  s.Frames(30);
  const float free = glm::distance(s.Eye(), s.Focus());
  EXPECT_GT(free, 7.0f) << "nothing in the way: where the follow camera puts it";
  EXPECT_LT(s.clearance->PulledDistance(), 0.0f);

  // A building's wall across the line, 4 m behind the car, too tall to see over.
  Object& wall = s.Wall("Wall", {0, 15, -4.5f}, {20, 30, 0.5f});
  s.Frames(1);
  EXPECT_FALSE(s.Blocked()) << "in front of the wall from the very first frame";
  EXPECT_GT(s.Eye().z, -4.25f);
  for (int i = 0; i < 120; ++i) {
    s.Frames(1);
    ASSERT_FALSE(s.Blocked()) << "frame " << i;
  }
  EXPECT_LT(glm::distance(s.Eye(), s.Focus()), free - 2.0f) << "held in by the wall";

  wall.SetActive(false);
  s.Frames(2);
  const float justAfter = glm::distance(s.Eye(), s.Focus());
  EXPECT_LT(justAfter, free - 1.5f) << "eases out, does not snap";
  s.Frames(180);
  EXPECT_NEAR(glm::distance(s.Eye(), s.Focus()), free, 0.05f) << "back out where it belongs";
  EXPECT_LT(s.clearance->PulledDistance(), 0.0f);
}

// Backed up to a low wall, the camera pulled in that far would sit in the
// car's own roof: it swings up and looks over the wall at the car instead.
TEST(CameraClearance, BackedUpToALowWallItLooksOverTheWallNotFromInsideTheCar) {
  Stage s;
  s.Wall("Low Wall", {0, 1.25f, -3.0f}, {20, 2.5f, 0.5f});  // a metre behind the car's tail
  s.Frames(90);
  EXPECT_FALSE(s.Blocked());
  EXPECT_GT(glm::distance(s.Eye(), s.Focus()), 4.0f) << "well clear of the car's body";
  EXPECT_GT(s.Eye().y, 2.5f) << "above the wall";
  const glm::vec3 look = s.camera->GetTransform().Forward();
  const glm::vec3 toCar = glm::normalize(s.Focus() - s.Eye());
  EXPECT_GT(glm::dot(look, toCar), 0.999f) << "still looking at the car";
}

// The end shot: the camera rides a mount circling the vehicle, with a
// building on one side of the circle. It stays out of the building all the
// way round, and the mount's own pose is never bent by the pulls.
TEST(CameraClearance, TheEndShotOrbitNeverEntersABuilding) {
  Stage s;
  s.Wall("Building", {9, 4, 0}, {6, 8, 12});
  Object& mount = s.engine.CreateObject("CameraEndPos");
  mount.GetTransform().SetPosition({0, 4, -9});
  s.follow->SetEnabled(false);
  s.follow->Place(mount.GetTransform().Position(), glm::quat(1, 0, 0, 0));
  s.follow->AttachTo(mount.GetTransform());
  const glm::vec3 pivot = s.car->GetTransform().Position();
  int pulled = 0;
  for (int i = 0; i < 360; ++i) {  // a full turn, a degree a frame
    const glm::quat turn = glm::angleAxis(glm::radians(1.0f), glm::vec3(0, 1, 0));
    const glm::vec3 p = pivot + turn * (mount.GetTransform().Position() - pivot);
    mount.GetTransform().SetPositionAndRotation(p, platform::Transform::LookRotation(p, pivot));
    s.Frames(1);
    ASSERT_FALSE(s.Blocked()) << "degree " << i;
    const glm::vec3 eye = s.Eye();
    ASSERT_FALSE(eye.x > 6.0f && std::fabs(eye.z) < 6.0f && eye.y < 8.0f) << "inside the building at " << i;
    pulled += s.clearance->PulledDistance() >= 0.0f;
  }
  EXPECT_GT(pulled, 30) << "the building was in the way for part of the turn";
  s.Frames(240);
  EXPECT_LT(glm::length(s.camera->GetTransform().LocalPosition()), 0.01f)
      << "rides the mount where it was put";
}

// A checkpoint gate does not push the camera about; it fades while it stands
// between the camera and the vehicle, and comes back once it does not.
TEST(CameraClearance, ATriggerInTheWayIsFadedNotAvoided) {
  Stage s;
  s.Frames(30);
  const float free = glm::distance(s.Eye(), s.Focus());
  Object& gate = s.Wall("Gate", {0, 1.5f, -4}, {6, 3, 1}, true);
  Object& post = s.engine.CreateObject("Post", &gate.GetTransform());
  auto* postRenderer = post.AddComponent<platform::MeshRenderer>();
  auto* gateRenderer = gate.GetComponent<platform::MeshRenderer>();
  s.Frames(30);
  EXPECT_NEAR(glm::distance(s.Eye(), s.Focus()), free, 0.05f);
  EXPECT_LT(gateRenderer->opacity, 0.3f);
  EXPECT_LT(postRenderer->opacity, 0.3f) << "the whole gate fades";

  // The camera now inside the gate's volume: still faded.
  gate.GetTransform().SetPosition(s.Eye());
  s.Frames(10);
  EXPECT_LT(gateRenderer->opacity, 0.3f);

  gate.GetTransform().SetPosition({30, 1.5f, 0});
  s.Frames(60);
  EXPECT_EQ(gateRenderer->opacity, 1.0f);
  EXPECT_EQ(postRenderer->opacity, 1.0f);
  EXPECT_EQ(s.clearance->FadedCount(), 0u);
}

}  // namespace
