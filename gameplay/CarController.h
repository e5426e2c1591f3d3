#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "gameplay/LevelTags.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/render/Material.h"

namespace platform {
class MeshRenderer;
class ParticleEffect;
}  // namespace platform

// The rules on the root of every player vehicle: turns what the vehicle touches
// into game events for the GameManager, runs the parking gauge while the
// vehicle stands in a parking volume, flashes a struck hurdle, points the
// guide arrow at the next target, and carries the lifting data (mover part
// and its bounds). Every score and outcome lives in the GameManager.
class CarController : public platform::Component {
 public:
  using ObjectRef = platform::Ref<platform::Object>;

  ObjectRef arrow;         // direction arrow carried by the vehicle
  ObjectRef moverPart;     // fork or platform that lifts a load, moved along local Y
  ObjectRef targetLookAt;  // what the arrow turns to
  ObjectRef m_Transform;   // the vehicle itself, cached at start-up
  platform::Ref<platform::ParticleEffect> failParticle;  // burst at a hurdle contact
  platform::Ref<platform::ParticleEffect> checkPointPS;  // taken over from the GameManager
  std::shared_ptr<platform::Material> redMat;            // shown on a struck hurdle
  float moverPartMin = 0.0f;                             // lowest local height of the mover part
  float moverPartMax = 1.0f;                             // highest; the lift counts as done at 95 %
  glm::vec3 coinsPsPos{0.0f, 1.5f, 0.0f};                // where the gift effect plays on this vehicle

  // Tags of the level objects the rules react to.
  const std::string ParkingPoint = LevelTags::ParkingPoint;
  const std::string ParkingPoint1 = LevelTags::ParkingPoint1;
  const std::string Point = LevelTags::Point;
  const std::string Hurdle = LevelTags::Hurdle;
  const std::string AnimTrigger = LevelTags::AnimTrigger;
  const std::string Water = LevelTags::Water;
  const std::string Coin = LevelTags::Coin;
  const std::string Vehicle = LevelTags::Vehicle;
  const std::string ParkingFree = LevelTags::ParkingFree;
  const std::string Gift = LevelTags::Gift;

  static constexpr float kFillPerFrame = 0.02f;
  static constexpr float kFillDone = 0.99f;
  static constexpr float kFlashPhaseSeconds = 0.4f;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  // The parking volumes a fill is for.
  enum class Bay {
    PickUp,       // where a forklift level's load waits
    LevelEnd,     // a level's final parking volume
    Destination,  // a free-mode destination
  };
  // The pick-up fill; takes the same arguments as ConnectingWait2 and uses neither.
  platform::Sequence ConnectingWait1(platform::Object* t, Bay bay);
  platform::Sequence ConnectingWait2(platform::Object* t, Bay bay);
  // Flashes a struck hurdle red five times over four seconds.
  platform::Sequence HurdleAnim(platform::MeshRenderer* renderer);

 private:
  platform::Sequence FillGauge();
  void ForgetOwnHandle(platform::SequenceHandle& handle);

  platform::SequenceHandle parkingHandle_;
  platform::SequenceHandle pickUpHandle_;
};
