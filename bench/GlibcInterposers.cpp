/*
 * Defines the C allocation functions under their standard names, each telling the hook first and
 * then forwarding to glibc's __libc_ function.
 */
#include "bench/GlibcInterposers.h"

#include <cerrno>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
  glibc_interposers::OnAllocation(size);
  // Calling malloc here instead would recurse without end.
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  glibc_interposers::OnAllocation(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  // The whole new size, not the growth: a block grown from 100 to 150 bytes reports 150.
  glibc_interposers::OnAllocation(size);
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
  glibc_interposers::OnAllocation(size);
  return __libc_memalign(alignment, size);
}
// Through memalign above, which tells the hook, so one request counts once.
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  void* p = memalign(alignment, size);
  // Failure is the return value, and *out stays untouched.
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) { __libc_free(p); }
}
