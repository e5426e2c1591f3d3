#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace physics_test {

using Log = std::vector<std::string>;

// One fixed step per frame: every RunFrame is exactly one physics step.
constexpr float kStep = platform::Time::fixedDeltaTime;

inline void Steps(platform::Engine& engine, int count) {
  for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
}

// Writes "<object>.<hook>(<other object>)" for every contact hook it gets and
// keeps the last Collision it was handed.
class ContactLog : public platform::Component {
 public:
  explicit ContactLog(Log& log) : log_(log) {}

  void OnTriggerEnter(platform::Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerExit(platform::Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const platform::Collision& collision) override {
    Note("CollisionEnter", *collision.collider);
    last = collision;
    ++collisions;
  }

  platform::Collision last;
  int collisions = 0;

 private:
  void Note(const char* hook, const platform::Collider& other) {
    log_.push_back(GetObject().Name() + "." + hook + "(" + other.GetObject().Name() + ")");
  }
  Log& log_;
};

// A static slab whose top face is at `topY`.
inline platform::BoxCollider& MakeGround(platform::Engine& engine, float topY = 0.0f) {
  platform::Object& ground = engine.CreateObject("ground");
  ground.SetTag("Ground");
  ground.GetTransform().SetPosition({0.0f, topY - 0.5f, 0.0f});
  auto* box = ground.AddComponent<platform::BoxCollider>();
  box->SetSize({40.0f, 1.0f, 40.0f});
  return *box;
}

// A dynamic cube of edge `size` at `position`.
inline platform::Rigidbody& MakeCube(platform::Engine& engine, const std::string& name,
                                     const glm::vec3& position, float size = 1.0f) {
  platform::Object& o = engine.CreateObject(name);
  o.GetTransform().SetPosition(position);
  o.AddComponent<platform::BoxCollider>()->SetSize(glm::vec3(size));
  return *o.AddComponent<platform::Rigidbody>();
}

}  // namespace physics_test
