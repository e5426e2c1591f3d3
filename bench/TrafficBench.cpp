// What the moving cars cost: one frame of the free world, headless, with 10,
// 100 and 500 cars asked for on its streets (and none, to subtract), and the
// flow's own step alone for the same counts. The free world's lanes hold
// about 420 cars bumper to bumper, so the last count is a town in a
// jam: `cars` says how many were placed and `moving` how many were
// under way at the end. The window's side is in scripts/bench-window.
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

// How many of the cars are under way (faster than a walk).
double Moving(const TrafficFlow& flow) {
  int moving = 0;
  for (const TrafficFlow::Car& car : flow.Cars()) moving += car.speed > 1.0f;
  return moving;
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
  state.counters["moving"] = traffic ? Moving(traffic->flow) : 0.0;
}
BENCHMARK(BM_FreeWorldFrameWithTraffic)->Arg(0)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The flow alone on the free world's lanes: what deciding and moving costs.
void BM_TrafficFlowStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  CarsOverride override(cars);
  platform::Engine engine;
  StartFreeWorld(engine);
  for (int frame = 0; frame < 60 * 4; ++frame) engine.RunFrame(kFrame);  // the world built, the cars away
  Traffic* traffic = engine.FindObjectOfType<Traffic>();
  if (!traffic) {
    state.SkipWithError("the free world has no traffic");
    return;
  }
  TrafficFlow flow = traffic->flow;
  for (auto _ : state) flow.Step(static_cast<float>(kFrame), glm::vec2(0.0f, -10.0f));
  const double placed = static_cast<double>(flow.Cars().size());
  state.counters["cars"] = placed;
  state.counters["moving"] = Moving(flow);
  state.counters["per_car"] = benchmark::Counter(static_cast<double>(state.iterations()) * placed,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficFlowStep)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
