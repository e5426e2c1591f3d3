// Heap allocations of a steady headless frame while the autopilot drives city
// level 0. Frames that tell a game event are left out: an event builds its
// JSON, and a frame that prints one is not a steady one. The goal is zero.
//
// VELMORA_ALLOC_TRACE=N prints the call stacks of the first N allocations
// counted, to find where they come from.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/CountingNew.h"
#include "bench/GameStart.h"

namespace {

// Counted on every thread; only the main thread's frames are measured, and
// the networks' thread sleeps while no ad is asked for.
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
long tracesLeft = 0;

// The call stacks of this frame's first allocations, printed once the frame
// turns out to be a steady one.
constexpr int kTraced = 16, kDepth = 24;
void* traces[kTraced][kDepth];
int traceDepths[kTraced];
std::size_t traceSizes[kTraced];

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    const long n = allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracesLeft > 0 && n < kTraced) {
      counting = false;  // backtrace itself may allocate
      traceDepths[n] = backtrace(traces[n], kDepth);
      traceSizes[n] = size;
      counting = true;
    }
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* CountedNew(std::size_t size) { return Allocate(size); }

namespace {

void BM_AllocationsPerSteadyHeadlessFrame(benchmark::State& state) {
  if (const char* trace = std::getenv("VELMORA_ALLOC_TRACE")) tracesLeft = std::atol(trace);
  long steadyFrames = 0, allocated = 0, worst = 0, framesThatAllocated = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CityRun run;
    for (int frame = 0; frame < 60 * 6; ++frame) run.engine.RunFrame(1.0 / 60.0);  // driving by now
    state.ResumeTiming();
    for (int frame = 0; frame < 60 * 10 && !run.complete; ++frame) {
      const long eventsBefore = run.events;
      allocations = 0;
      counting = true;
      run.engine.RunFrame(1.0 / 60.0);
      counting = false;
      if (run.events != eventsBefore) continue;
      for (long i = 0; i < std::min<long>(allocations, kTraced) && tracesLeft > 0; ++i, --tracesLeft) {
        std::fprintf(stderr, "--- allocation of %zu bytes\n", traceSizes[i]);
        backtrace_symbols_fd(traces[i], traceDepths[i], STDERR_FILENO);
      }
      ++steadyFrames;
      allocated += allocations;
      worst = std::max(worst, allocations.load());
      if (allocations > 0) ++framesThatAllocated;
    }
  }
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["allocs_per_frame"] = steadyFrames ? static_cast<double>(allocated) / steadyFrames : 0.0;
  state.counters["worst_frame_allocs"] = static_cast<double>(worst);
  state.counters["frames_that_allocated"] = static_cast<double>(framesThatAllocated);
}
BENCHMARK(BM_AllocationsPerSteadyHeadlessFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
