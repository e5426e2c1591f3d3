// What the moving cars cost: one frame of the free world, headless, with 10,
// 100 and 500 cars going round its streets (and none, to subtract), and the
// flow's own step alone for the same counts. The window's side is in
// scripts/bench-window.
#include <benchmark/benchmark.h>

#include "bench/GameStart.h"
#include "gameplay/Traffic.h"
#include "gameplay/TrafficFlow.h"
#include "platform/core/Engine.h"
#include "shell/DatabaseManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct CarsOverride {
  explicit CarsOverride(int cars) { Traffic::carsOverride = cars; }
  ~CarsOverride() { Traffic::carsOverride = -1; }
};

void StartFreeWorld(platform::Engine& engine) {
  engine.SetBuildList(GameBuildList());
  engine.StartScene(0);
  DatabaseManager& db = *DatabaseManager::instance;
  db.SetCurrentMode(0);
  db.SetCurrentLevel(0);
  db.SetCurrentVehicle(0);
  engine.StartScene(kGameplaySceneName);
}

void BM_FreeWorldFrameWithTraffic(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  CarsOverride override(cars);
  platform::Engine engine;
  StartFreeWorld(engine);
  for (int frame = 0; frame < 60 * 4; ++frame) engine.RunFrame(kFrame);  // past the countdown
  for (auto _ : state) engine.RunFrame(kFrame);
  const Traffic* traffic = engine.FindObjectOfType<Traffic>();
  state.counters["cars"] = traffic ? static_cast<double>(traffic->flow.Cars().size()) : 0.0;
}
BENCHMARK(BM_FreeWorldFrameWithTraffic)->Arg(0)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The flow alone on the free world's lanes: what deciding and moving costs.
void BM_TrafficFlowStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  CarsOverride override(cars);
  platform::Engine engine;
  StartFreeWorld(engine);
  Traffic* traffic = engine.FindObjectOfType<Traffic>();
  if (!traffic) {
    state.SkipWithError("the free world has no traffic");
    return;
  }
  TrafficFlow flow = traffic->flow;
  for (auto _ : state) flow.Step(static_cast<float>(kFrame), glm::vec2(0.0f, -10.0f));
  state.counters["ns_per_car"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficFlowStep)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
