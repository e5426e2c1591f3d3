// The game's own main and frame loop with a counting allocator, for the window
// bench: the log of a run then ends with the main thread's heap allocations
// per steady frame (app/FrameAllocations.h).
//
// Counted at malloc, so the GL driver's allocations on the main thread count
// too (llvmpipe works on the calling thread), besides the game's own.
//
// VELMORA_ALLOC_TRACE=N prints the call stacks of the first N allocations made
// on the main thread once the vehicle is driving, to find where they come from.
#include <execinfo.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/FrameAllocations.h"
#include "bench/CountingNew.h"
#include "bench/GlibcInterposers.h"

namespace {

// Each thread counts its own; the frame loop reads the main thread's.
thread_local frame_allocations::Counts allocations;
thread_local bool tracing = false;
thread_local bool inTrace = false;  // backtrace itself may allocate
long tracesLeft = -1;               // read from the environment on first use
bool traceAll = false;

void Trace(std::size_t size, bool game) {
  if (tracesLeft < 0) {
    const char* n = std::getenv("VELMORA_ALLOC_TRACE");
    tracesLeft = n ? std::atol(n) : 0;
    const char* all = std::getenv("VELMORA_ALLOC_TRACE_ALL");
    traceAll = all && *all == '1';
  }
  if (tracesLeft == 0 || !(game || traceAll)) return;
  --tracesLeft;
  inTrace = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  std::fprintf(stderr, "--- allocation of %zu bytes\n", size);
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  inTrace = false;
}

thread_local bool inNew = false;  // malloc called by operator new: counted there

void Count(std::size_t size) {
  if (inNew) return;
  ++allocations.all;
  if (tracing && !inTrace) Trace(size, false);
}

void* Allocate(std::size_t size) {
  ++allocations.game;
  ++allocations.all;
  if (tracing && !inTrace) Trace(size, true);
  inNew = true;
  void* p = std::malloc(size ? size : 1);
  inNew = false;
  if (p) return p;
  throw std::bad_alloc();
}

const bool installed = [] {
  frame_allocations::countSoFar = [] { return allocations; };
  frame_allocations::trace = [](bool on) { tracing = on; };
  return true;
}();

}  // namespace

void glibc_interposers::OnAllocation(std::size_t bytes) { Count(bytes); }

void* CountedNew(std::size_t size) { return Allocate(size); }
