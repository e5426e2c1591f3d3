#pragma once

#include <cstdint>

// The main thread's heap allocations, for a build of the game that carries a
// counting allocator (velmora_counted, in bench/). The game's own binary has
// none: the pointers stay null and the frame loop pays one test a frame.
namespace frame_allocations {

// Allocations the calling thread has made so far: through operator new (the
// game's own, and any C++ library's) and in all, malloc included (the GL
// driver's, which works on the calling thread).
struct Counts {
  uint64_t game = 0;
  uint64_t all = 0;
};
inline Counts (*countSoFar)() = nullptr;
// While on, the calling thread's allocations through operator new print their
// call stacks (as many as VELMORA_ALLOC_TRACE says; all allocations with
// VELMORA_ALLOC_TRACE_ALL=1), to find where a frame allocates.
inline void (*trace)(bool on) = nullptr;

}  // namespace frame_allocations
