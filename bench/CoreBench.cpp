// Engine core costs: one frame of many updating objects, many waiting sequences.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

struct Spinner : platform::Component {
  float angle = 0.0f;
  void Update() override {
    angle += GetEngine().time.deltaTime * 90.0f;
    GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
  }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.CreateObject("spinner").AddComponent<Spinner>();
  engine.RunFrame(1.0f / 60.0f);  // Start pass out of the way
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000);

struct Waiter : platform::Component {
  int resumed = 0;
  platform::Sequence Tick() {
    for (;;) {
      co_await platform::NextFrame();
      ++resumed;
    }
  }
};

// Every sequence resumes once per frame: the cost of resuming N of them.
void BM_ResumeWaitingSequences(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    Waiter* w = engine.CreateObject("waiter").AddComponent<Waiter>();
    w->StartSequence(w->Tick());
  }
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.sequences.ResumeFrameWaiters(), ++engine.time.frameCount;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumeWaitingSequences)->Arg(1000);

// Sequences that wait for a later time: the cost of checking N that are not due.
void BM_CheckPendingWaits(benchmark::State& state) {
  struct Sleeper : platform::Component {
    platform::Sequence Sleep() { co_await platform::Wait(1e6f); }
  };
  platform::Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    Sleeper* s = engine.CreateObject("sleeper").AddComponent<Sleeper>();
    s->StartSequence(s->Sleep());
  }
  for (auto _ : state) engine.sequences.ResumeFrameWaiters(), ++engine.time.frameCount;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CheckPendingWaits)->Arg(1000);

}  // namespace
