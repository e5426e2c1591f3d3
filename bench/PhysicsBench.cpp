// Physics costs: one fixed step of a car park's worth of props at rest, with
// trigger zones over some of them (each zone runs its own contact test).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

void BM_PhysicsStepRestingBoxesAndTriggers(benchmark::State& state) {
  platform::Engine engine;
  platform::Object& ground = engine.CreateObject("ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<platform::BoxCollider>()->SetSize({100, 1, 100});

  const int boxes = static_cast<int>(state.range(0));
  for (int i = 0; i < boxes; ++i) {
    platform::Object& box = engine.CreateObject("box");
    box.GetTransform().SetPosition({(i % 10) * 2.0f - 9.0f, 0.5f, (i / 10) * 2.0f - 9.0f});
    box.AddComponent<platform::BoxCollider>();
    box.AddComponent<platform::Rigidbody>();
  }
  for (int i = 0; i < 20; ++i) {
    platform::Object& zone = engine.CreateObject("zone");
    zone.GetTransform().SetPosition({(i % 5) * 4.0f - 8.0f, 1.0f, (i / 5) * 4.0f - 8.0f});
    auto* volume = zone.AddComponent<platform::BoxCollider>();
    volume->SetSize({3, 2, 3});
    volume->SetTrigger(true);
  }
  for (int i = 0; i < 100; ++i) engine.RunFrame(platform::Time::fixedDeltaTime);  // settle

  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(engine);
  for (auto _ : state) world.FixedStep(engine, platform::Time::fixedDeltaTime);
  state.SetItemsProcessed(state.iterations() * boxes);
}
BENCHMARK(BM_PhysicsStepRestingBoxesAndTriggers)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
