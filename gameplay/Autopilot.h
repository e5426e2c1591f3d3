#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/DrivePath.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class VehicleController;
}
class GameManager;

// The built-in driver of headless runs, tests and benchmarks. It plays as a
// player would: it looks at what the screen shows (the checkpoint the guide
// arrow points at, the bays, the parking gauge, the lift slider, the level's
// hint route) and works only the controls, the named input axes the driving
// input reads on desktops and the lift slider. It never moves the vehicle.
class Autopilot : public platform::Component {
 public:
  enum class Phase { Waiting, Driving, Holding, Lifting, Reversing };

  float cruiseSpeed = 13.0f;      // m/s on open road; never above 85 % of the vehicle's top speed
  float lookAhead = 4.5f;         // metres ahead on the line it steers for, plus 0.35 s of travel
  float planBraking = 2.5f;       // m/s² it plans to slow down with
  float cornerGrip = 3.0f;        // m/s² sideways it allows itself in a bend
  float approachDistance = 7.0f;  // metres in front of a bay's mouth it lines up from
  float stuckSeconds = 1.5f;      // pushing without moving this long means stuck
  float reverseSeconds = 1.2f;    // and it backs off this long before trying again

  Phase CurrentPhase() const { return phase_; }

  void Update() override;

 private:
  struct Goal {
    platform::Object* object = nullptr;
    bool stop = false;  // a bay to stand in, rather than a gate to pass
  };

  // The run's vehicle's controller, looked up again only when the vehicle changes.
  platform::VehicleController* CarOf(const GameManager& game);
  Goal CurrentGoal(GameManager& game) const;
  void LoadLevelRoute(GameManager& game);
  void PlanLeg(const Goal& goal, const platform::Transform& car);
  void SetPath(std::vector<glm::vec3> points);
  void Drive(GameManager& game, platform::VehicleController& car, const Goal& goal, float dt);
  float Pedal(float wanted, float speed, bool parked);
  void Lift(GameManager& game);
  void Controls(float steer, float vertical, float handbrake);

  Phase phase_ = Phase::Waiting;
  platform::Ref<platform::Object> goalObject_;
  bool levelRoute_ = false;   // the path is the level's hint route
  bool routeLooked_ = false;  // the level has been searched for one
  DrivePath path_;
  size_t segment_ = 0;         // how far along the path the vehicle has come
  float stopStation_ = -1.0f;  // where on the path to stand; negative: nowhere
  float stuckTime_ = 0.0f;
  float reverseTime_ = 0.0f;
  float lessonTime_ = 0.0f;  // seconds of lesson prompts driven, for the weave
  float lastSteer_ = 0.0f;
  bool liftAsked_ = false;
  platform::Ref<platform::Object> carObject_;
  platform::Ref<platform::VehicleController> car_;
};
