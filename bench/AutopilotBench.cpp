// Whole-game speed: the autopilot playing city level 0 headless (game seconds
// per wall second), and what one fixed step of the whole game costs next to a
// bare physics world holding the same shapes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "bench/GameStart.h"
#include "gameplay/Autopilot.h"
#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/BuildList.h"
#include "scenes/GameplayScene.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = platform::Time::fixedDeltaTime;
// The bare world's vehicle floats this far above where the game's stands.
const glm::vec3 kBareLift(0.0f, 0.3f, 0.0f);

void BM_AutopilotFinishesCityLevel0(benchmark::State& state) {
  double gameSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<CityRun>();
    state.ResumeTiming();
    const double start = run->engine.time.time;
    for (int frame = 0; frame < 60 * 120 && !run->complete; ++frame) run->engine.RunFrame(kFrame);
    gameSeconds += run->engine.time.time - start;
    if (!run->complete) state.SkipWithError("the autopilot did not finish city level 0");
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["game_s_per_run"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutopilotFinishesCityLevel0)->Unit(benchmark::kMillisecond);

// Every collider of the running game copied into a bare engine, of the same
// place, kind and size (boxes and balls; anything else as the box of its
// bounds), triggers kept as triggers, and the player's vehicle as one body of
// the same mass and centre of mass floating just clear of the ground (its
// wheels are rays, so in the game it touches nothing either). Returns the
// copy of the vehicle.
platform::Rigidbody* CopyShapes(platform::Engine& from, platform::Engine& to,
                                const platform::Rigidbody* player) {
  platform::Object& car = to.CreateObject("Vehicle");
  car.GetTransform().SetPositionAndRotation(player->GetTransform().Position() + kBareLift,
                                            player->GetTransform().Rotation());
  auto* body = car.AddComponent<platform::Rigidbody>();
  body->SetMass(player->Mass());
  // Its centre of mass too (the vehicle's, low down): with its part off
  // centre the body is a compound, as the game's is, and has the same
  // continuous collision (a swept ball per part, not Bullet's own).
  body->SetCenterOfMass(player->CenterOfMass());
  body->SetUseGravity(false);
  for (const auto& object : from.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    for (const auto& component : object->Components()) {
      auto* collider = dynamic_cast<platform::Collider*>(component.get());
      if (!collider || !collider->IsActiveAndEnabled()) continue;
      const bool onPlayer = collider->AttachedRigidbody() == player;
      const platform::ColliderShape shape = collider->Shape();
      platform::Object& copy =
          onPlayer ? to.CreateObject("Part", &car.GetTransform()) : to.CreateObject("Shape");
      copy.GetTransform().SetPositionAndRotation(collider->WorldCenter(),
                                                 collider->GetTransform().Rotation());
      platform::Collider* made = nullptr;
      if (shape.kind == platform::ColliderShape::Kind::Sphere) {
        const glm::vec3 scale = glm::abs(collider->GetTransform().LossyScale());
        auto* ball = copy.AddComponent<platform::SphereCollider>();
        ball->SetRadius(shape.radius * std::max({scale.x, scale.y, scale.z}));
        made = ball;
      } else {
        auto* box = copy.AddComponent<platform::BoxCollider>();
        box->SetSize(shape.kind == platform::ColliderShape::Kind::Box ? shape.halfExtents * 2.0f
                                                                      : collider->WorldBounds().Size());
        made = box;
      }
      made->SetTrigger(collider->IsTrigger());
    }
  }
  return body;
}

// The copy of the vehicle where the game's stands, at rest.
void PutBack(platform::Rigidbody& copy, const platform::Rigidbody& player) {
  copy.GetTransform().SetPositionAndRotation(player.GetTransform().Position() + kBareLift,
                                             player.GetTransform().Rotation());
  copy.SetVelocity(glm::vec3(0.0f));
  copy.SetAngularVelocity(glm::vec3(0.0f));
}

// With `vehicle_moves` the bare world's vehicle is given the game's
// vehicle's velocities every step, so it travels the same way (within a
// centimetre or two) and the bare world pays for a body on the move as the
// game's does: its continuous collision, its box moving through the
// broadphase, the pairs it meets. Without, it floats still where the game's
// vehicle stood when the measuring began.
void BM_FixedStepOfTheGameAgainstBarePhysics(benchmark::State& state) {
  const bool vehicleMoves = state.range(0) != 0;
  CityRun run;
  for (int frame = 0; frame < 60 * 6; ++frame) run.engine.RunFrame(kFrame);  // driving by now
  platform::Engine bare;
  platform::Rigidbody* bareVehicle = CopyShapes(run.engine, bare, GameManager::instance->vehicleRB.Get());
  platform::PhysicsWorld& bareWorld = platform::PhysicsWorld::Of(bare);
  for (int i = 0; i < 10; ++i) bareWorld.FixedStep(bare, kStep);
  if (vehicleMoves) PutBack(*bareVehicle, *GameManager::instance->vehicleRB.Get());

  using Clock = std::chrono::steady_clock;
  Clock::duration game{}, physics{};
  for (auto _ : state) {
    if (run.complete) {
      state.PauseTiming();
      run.engine.StartScene(kGameplaySceneName);  // drive the level again
      run.engine.CreateObject("Autopilot").AddComponent<Autopilot>();
      // The frames that build and start the level are no steps of the game.
      for (int frame = 0; frame < 2; ++frame) run.engine.RunFrame(kStep);
      run.complete = false;
      if (vehicleMoves) {
        // Nor is the step that takes the copy back to the start with it.
        PutBack(*bareVehicle, *GameManager::instance->vehicleRB.Get());
        bareWorld.FixedStep(bare, kStep);
      }
      state.ResumeTiming();
    }
    // One frame of exactly one fixed step: the game's hooks, the vehicle,
    // the physics, the rules, the sequences.
    const auto t0 = Clock::now();
    run.engine.RunFrame(kStep);
    const auto t1 = Clock::now();
    // Pushed every step, as the game's wheels push its vehicle: awake, not asleep.
    bareVehicle->AddForce(glm::vec3(0.0f));
    if (vehicleMoves) {
      const platform::Rigidbody& player = *GameManager::instance->vehicleRB.Get();
      bareVehicle->SetVelocity(player.Velocity());
      bareVehicle->SetAngularVelocity(player.AngularVelocity());
    }
    bareWorld.FixedStep(bare, kStep);
    const auto t2 = Clock::now();
    game += t1 - t0;
    physics += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const double gameUs = std::chrono::duration<double, std::micro>(game).count() / n;
  const double physicsUs = std::chrono::duration<double, std::micro>(physics).count() / n;
  state.counters["game_step_us"] = gameUs;
  state.counters["bare_physics_step_us"] = physicsUs;
  state.counters["ratio"] = physicsUs > 0.0 ? gameUs / physicsUs : 0.0;
}
BENCHMARK(BM_FixedStepOfTheGameAgainstBarePhysics)
    ->ArgName("vehicle_moves")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
