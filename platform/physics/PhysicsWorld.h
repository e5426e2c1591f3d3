#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/physics/Collision.h"

namespace platform {

class Collider;
class Engine;
class Rigidbody;
namespace physics_detail {
struct WorldState;
}

// The rigid-body simulation of one Engine (Bullet underneath). The first
// Rigidbody or Collider adds it, so scenes need no set-up. Each fixed step it
// takes poses that game code changed from the Transforms, advances exactly
// one step of the fixed length (same inputs, same results), writes the
// bodies' poses back, then calls the trigger and collision hooks.
class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's world, added on first use; lives as long as the engine.
  // Not to be first called from inside another system's hook.
  static PhysicsWorld& Of(Engine& engine);
  // The engine's world, or nullptr while nothing physical was ever made.
  static PhysicsWorld* Find(Engine& engine);

  // Acceleration of bodies that use gravity, metres per second squared.
  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& metresPerSecondSquared);

  // The closest solid within maxDistance metres along the ray (triggers too
  // when asked), skipping the colliders of `ignore`. The direction need not
  // be unit length; false and `hit` untouched when nothing is met.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               bool hitTriggers = false, const Rigidbody* ignore = nullptr);

  // One ray of RaycastBundle: Raycast's arguments, and its answer.
  struct BundledRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f};  // need not be unit length
    float maxDistance = 0.0f;
    bool met = false;  // Raycast's result
    RaycastHit hit;    // written when met
  };
  // Raycast (solids only, `ignore`'s colliders skipped) for each of several
  // rays that lie close together, a vehicle's wheels or a camera's line and
  // those around it: the same answers, with one search of the world for all.
  void RaycastBundle(std::span<BundledRay> rays, const Rigidbody* ignore = nullptr);

  // Every trigger volume the segment from `from` to `to` passes through or
  // ends in (one that holds both ends is not seen), each once, appended to
  // `found`. The pointers are valid until colliders change.
  void TriggersAlong(const glm::vec3& from, const glm::vec3& to, std::vector<Collider*>& found);

  // Whether the body's solid shape, put at this pose (of its object, metres),
  // would sink more than `tolerance` metres into a solid other than itself.
  // False for a body that is not in the world.
  bool BodyOverlapsAt(const Rigidbody& body, const glm::vec3& position, const glm::quat& rotation,
                      float tolerance = 0.01f);

  // Fixed steps simulated so far.
  uint64_t StepCount() const;

  void FixedStep(Engine& engine, float dt) override;

 private:
  friend class Collider;
  friend class Rigidbody;

  std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace platform
