// A malloc counter for a whole process, every thread's: loaded with LD_PRELOAD
// into any binary (scripts/bench-allocations runs the game headless with it).
// At exit it writes the number of allocations (malloc, calloc, realloc,
// memalign and the like) to the file VELMORA_MALLOC_COUNT names, or to stderr.
// Two runs of different lengths, subtracted, give what a steady frame costs:
// the start-up and the shut-down are the same in both.
//
// VELMORA_MALLOC_TRACE=N with VELMORA_MALLOC_TRACE_AFTER=M prints the call
// stacks of N allocations after the first M, to find where they come from;
// VELMORA_MALLOC_TRACE_WORKERS=1 traces only threads other than the main one.
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "bench/GlibcInterposers.h"

namespace {

std::atomic<unsigned long> allocations{0};
long traceLeft = 0;
unsigned long traceAfter = 0;
bool workersOnly = false;
thread_local bool inTrace = false;  // backtrace may allocate itself

// Plain digits: no stdio, which may allocate, at exit.
void WriteNumber(int fd, unsigned long value) {
  char text[32];
  int n = 0;
  do {
    text[sizeof text - 1 - n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value && n < 31);
  char line[33];
  for (int i = 0; i < n; ++i) line[i] = text[sizeof text - n + i];
  line[n] = '\n';
  [[maybe_unused]] ssize_t written = write(fd, line, static_cast<size_t>(n + 1));
}

void Count() {
  const unsigned long n = allocations.fetch_add(1, std::memory_order_relaxed);
  if (traceLeft > 0 && n >= traceAfter && !inTrace && (!workersOnly || gettid() != getpid())) {
    inTrace = true;
    if (--traceLeft >= 0) {
      void* frames[24];
      const int depth = backtrace(frames, 24);
      static const char kHeader[] = "--- allocation\n";
      [[maybe_unused]] ssize_t written = write(STDERR_FILENO, kHeader, sizeof kHeader - 1);
      backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    }
    inTrace = false;
  }
}

__attribute__((constructor)) void ReadSettings() {
  if (const char* n = std::getenv("VELMORA_MALLOC_TRACE")) traceLeft = std::atol(n);
  if (const char* after = std::getenv("VELMORA_MALLOC_TRACE_AFTER"))
    traceAfter = std::strtoul(after, nullptr, 10);
  if (const char* workers = std::getenv("VELMORA_MALLOC_TRACE_WORKERS")) workersOnly = *workers == '1';
}

__attribute__((destructor)) void WriteCount() {
  const unsigned long total = allocations.load();
  int fd = STDERR_FILENO;
  if (const char* path = std::getenv("VELMORA_MALLOC_COUNT")) {
    fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
  }
  WriteNumber(fd, total);
  if (fd != STDERR_FILENO) close(fd);
}

}  // namespace

void glibc_interposers::OnAllocation(std::size_t) { Count(); }
