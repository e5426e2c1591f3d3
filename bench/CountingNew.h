#pragma once

// The global operator new and delete of a bench binary that counts its heap
// allocations: every new goes through the binary's own CountedNew, every
// delete to free. Included by exactly one file of each such binary.
#include <cstddef>
#include <cstdlib>

void* CountedNew(std::size_t size);

void* operator new(std::size_t size) { return CountedNew(size); }
void* operator new[](std::size_t size) { return CountedNew(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
