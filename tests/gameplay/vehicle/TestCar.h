#pragma once

#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleAudioModel.h"
#include "platform/vehicle/VehicleController.h"

// The driving parts of a front-driven hatchback of round figures, put on a
// root that already has its Rigidbody and a solid shape clear of the ground:
// the ray-cast vehicle with four wheel nodes, and its gearbox model.
inline platform::VehicleController& MakeDrivable(platform::Engine& engine, platform::Object& root) {
  auto* car = root.AddComponent<platform::VehicleController>();
  car->tuning.maxForwardSpeed = 20.0f;
  car->tuning.maxReverseSpeed = 6.0f;
  car->tuning.engineForce = 5500.0f;
  car->tuning.brakeForce = 10000.0f;
  car->tuning.maxSteerAngle = 35.0f;
  for (float z : {1.3f, -1.3f})
    for (float x : {-0.8f, 0.8f}) {
      platform::WheelDef w;
      w.position = {x, 0.32f, z};
      w.radius = 0.32f;
      w.steer = w.drive = z > 0.0f;
      platform::Object& node =
          engine.CreateObject(z > 0 ? "Front Wheel" : "Rear Wheel", &root.GetTransform());
      node.GetTransform().SetLocalPosition(w.position);
      w.visual = &node;
      car->wheels.push_back(w);
    }
  root.AddComponent<platform::VehicleAudioModel>();
  return *car;
}

// That hatchback on a flat slab whose top is y = 0 (from 100 m behind the
// start to 500 m ahead, 300 m either side), its solid shape on a child as the
// vehicle builder makes it. Every frame is one fixed step.
struct TestCar {
  static constexpr float kStep = platform::Time::fixedDeltaTime;
  static constexpr float kMass = 1200.0f;
  static constexpr float kTopSpeed = 20.0f;
  static constexpr float kReverseSpeed = 6.0f;

  platform::Engine engine;
  platform::Object* root = nullptr;
  platform::Rigidbody* body = nullptr;
  platform::VehicleController* car = nullptr;
  platform::VehicleAudioModel* audio = nullptr;

  explicit TestCar(const glm::vec3& start = glm::vec3(0.0f), float yawDegrees = 0.0f) {
    platform::Object& ground = engine.CreateObject("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 200.0f});
    ground.AddComponent<platform::BoxCollider>()->SetSize({600.0f, 1.0f, 600.0f});

    platform::Object& r = engine.CreateObject("Car");
    r.GetTransform().SetPositionAndRotation(start,
                                            glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    body = r.AddComponent<platform::Rigidbody>();
    body->SetMass(kMass);
    platform::Object& shape = engine.CreateObject("Body Collider", &r.GetTransform());
    auto* box = shape.AddComponent<platform::BoxCollider>();
    box->SetSize({1.8f, 1.2f, 4.0f});
    box->SetCenter({0.0f, 0.85f, 0.0f});
    car = &MakeDrivable(engine, r);
    audio = r.GetComponent<platform::VehicleAudioModel>();
    root = &r;
  }

  platform::Transform& Pose() const { return root->GetTransform(); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
  }
  void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }
  // Fixed steps until `done` holds or `limit` seconds have passed; false on the limit.
  template <class Pred>
  bool Until(Pred done, float limit) {
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      if (done()) return true;
      engine.RunFrame(kStep);
    }
    return done();
  }
  // Holds about `speed` m/s forward with the throttle alone.
  void Cruise(float speed, float steer) {
    const float v = car->ForwardSpeed();
    const float throttle = v < speed ? std::min(1.0f, (speed - v) * 0.5f + 0.2f) : 0.0f;
    car->SetInputs(steer, throttle, v > speed + 1.0f ? 0.3f : 0.0f, 0.0f);
  }
};
