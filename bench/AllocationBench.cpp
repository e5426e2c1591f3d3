// Heap allocations of a steady headless frame while the autopilot drives city
// level 0, counted as scripts/bench-allocations counts a whole process: every
// malloc of every thread (operator new's included), every frame (those that
// tell a game event and pick up coins too), with the progress kept in an
// SQLite file as a headless run keeps it. The goal is zero.
//
// VELMORA_ALLOC_TRACE=N prints the call stacks of the first N allocations
// counted, to find where they come from.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/GameStart.h"
#include "bench/GlibcInterposers.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
std::atomic<long> tracesLeft{0};
thread_local bool inTrace = false;  // backtrace itself may allocate

}  // namespace

void glibc_interposers::OnAllocation(std::size_t bytes) {
  if (!counting.load(std::memory_order_relaxed) || inTrace) return;
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracesLeft.load(std::memory_order_relaxed) <= 0 || tracesLeft.fetch_sub(1) <= 0) return;
  inTrace = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  char header[64];
  const int length = std::snprintf(header, sizeof header, "--- allocation of %zu bytes\n", bytes);
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, header, static_cast<size_t>(length));
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  inTrace = false;
}

namespace {

namespace fs = std::filesystem;

// The progress file of a headless run, in a temp folder removed afterwards.
class ProgressFile {
 public:
  ProgressFile() {
    std::string pattern = (fs::temp_directory_path() / "velmora-alloc-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~ProgressFile() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  std::unique_ptr<platform::PrefStore> Open(std::string& error) {
    if (dir_.empty()) {
      error = "cannot make a temp folder";
      return nullptr;
    }
    return platform::SqlitePrefStore::Open(dir_ / "prefs.sqlite3", &error);
  }

 private:
  fs::path dir_;
};

void BM_AllocationsPerSteadyHeadlessFrame(benchmark::State& state) {
  if (const char* trace = std::getenv("VELMORA_ALLOC_TRACE")) tracesLeft = std::atol(trace);
  long steadyFrames = 0, allocated = 0, worst = 0, framesThatAllocated = 0, eventFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ProgressFile progress;
    std::string error;
    std::unique_ptr<platform::PrefStore> store = progress.Open(error);
    if (!store) {
      state.SkipWithError(error.c_str());
      return;
    }
    CityRun run(std::move(store));
    for (int frame = 0; frame < 60 * 6; ++frame) run.engine.RunFrame(1.0 / 60.0);  // driving by now
    state.ResumeTiming();
    for (int frame = 0; frame < 60 * 10 && !run.complete; ++frame) {
      const long eventsBefore = run.events;
      allocations = 0;
      counting = true;
      run.engine.RunFrame(1.0 / 60.0);
      counting = false;
      if (run.events != eventsBefore) ++eventFrames;
      ++steadyFrames;
      allocated += allocations;
      worst = std::max(worst, allocations.load());
      if (allocations > 0) ++framesThatAllocated;
    }
  }
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["event_frames"] = static_cast<double>(eventFrames);
  state.counters["allocs_per_frame"] = steadyFrames ? static_cast<double>(allocated) / steadyFrames : 0.0;
  state.counters["worst_frame_allocs"] = static_cast<double>(worst);
  state.counters["frames_that_allocated"] = static_cast<double>(framesThatAllocated);
}
BENCHMARK(BM_AllocationsPerSteadyHeadlessFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
