#pragma once

// malloc and its kin replaced by ones that tell the binary of every allocation
// and then take glibc's own (which a program that replaces malloc still has as
// __libc_*). Shared by the counting bench binaries; each defines the hook.
#include <cstddef>

namespace glibc_interposers {

// Called before every allocation (malloc, calloc, realloc, memalign and the
// aligned forms) with its size in bytes, on the allocating thread. It must not
// allocate through malloc itself unless it guards against coming back in.
void OnAllocation(std::size_t bytes);

}  // namespace glibc_interposers
