/*
 * Serves allocations from per-size free lists and falls back on malloc. A header in front of each
 * payload records its size class and capacity, so Free, Reallocate and UsableSize need only the
 * pointer. One mutex guards the lists and counts; malloc and free run outside it, except in the
 * destructor, which takes no lock.
 */
#include "platform/memory/RecyclingHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMORA_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define VELMORA_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define VELMORA_POISON(block, bytes) ((void)(block), (void)(bytes))
#define VELMORA_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

namespace platform {

// Before every block, keeping the block's payload aligned as malloc's is.
// Sixteen bytes: a library that makes thousands of small objects (Bullet's
// tree nodes and collision objects) pays little for the heap's bookkeeping.
struct alignas(std::max_align_t) RecyclingHeap::Header {
  Header* next;        // the next kept block of the class, while kept
  uint32_t sizeClass;  // kClasses for a block beyond the largest class
  uint32_t bytes;      // what the block holds
};

namespace {

// 16, 24, 32, 48, 64, 96, ... up to kLargestKept: each at most half again
// what it holds.
constexpr std::array<size_t, RecyclingHeap::kClasses> kClassBytes = [] {
  // Even entries are powers of two and odd ones half as much again; the power doubles after each
  // odd entry. The last, index 28, is 16 * 2^14 = 262144.
  std::array<size_t, RecyclingHeap::kClasses> bytes{};
  size_t power = 16;
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = i % 2 ? power + power / 2 : power;
    if (i % 2) power *= 2;
  }
  return bytes;
}();
static_assert(kClassBytes.back() == RecyclingHeap::kLargestKept);

// The first class that is large enough: 20 bytes gives class 1 (24 bytes). A size above
// kLargestKept gives kClasses, which marks a block that is never kept.
size_t ClassOf(size_t bytes) {
  return static_cast<size_t>(std::lower_bound(kClassBytes.begin(), kClassBytes.end(), bytes) -
                             kClassBytes.begin());
}

}  // namespace

RecyclingHeap::~RecyclingHeap() {
  for (Header*& head : kept_) {
    while (Header* block = head) {
      head = block->next;
      std::free(block);
    }
  }
}

void* RecyclingHeap::Allocate(size_t bytes) {
  // A request for zero bytes still gets a distinct block, of the smallest class.
  bytes = std::max<size_t>(bytes, 1);
  const size_t sizeClass = ClassOf(bytes);
  Header* block = nullptr;
  if (sizeClass < kClasses) {
    std::lock_guard lock(mutex_);
    if ((block = kept_[sizeClass])) {
      kept_[sizeClass] = block->next;
      --counts_.kept;
    } else {
      ++counts_.mallocs;
    }
  } else {
    std::lock_guard lock(mutex_);
    ++counts_.mallocs;
  }
  const size_t holds = sizeClass < kClasses ? kClassBytes[sizeClass] : bytes;
  if (!block) {
    // The header stores the capacity in 32 bits, so a larger size is refused rather than
    // truncated.
    if (holds > UINT32_MAX) return nullptr;
    block = static_cast<Header*>(std::malloc(sizeof(Header) + holds));
    if (!block) return nullptr;
    block->sizeClass = static_cast<uint32_t>(sizeClass);
    block->bytes = static_cast<uint32_t>(holds);
  }
  // A recycled block was poisoned by Free. Its header never was, so the list links stay readable.
  VELMORA_UNPOISON(block + 1, holds);
  return block + 1;
}

void RecyclingHeap::Free(void* payload) {
  if (!payload) return;
  Header* block = static_cast<Header*>(payload) - 1;
  if (block->sizeClass >= kClasses) {
    std::free(block);
    return;
  }
  // Poisoned before it joins the list: once there, another thread may take it, and poisoning it
  // later would hit a block in use.
  VELMORA_POISON(payload, block->bytes);
  std::lock_guard lock(mutex_);
  block->next = kept_[block->sizeClass];
  kept_[block->sizeClass] = block;
  ++counts_.kept;
}

void* RecyclingHeap::Reallocate(void* payload, size_t bytes) {
  if (!payload) return Allocate(bytes);
  const size_t holds = UsableSize(payload);
  // Stays in place if the size fits and uses more than half the block, or the block is already of
  // the smallest class. A 64-byte block stays for 33 to 64 bytes, but a request for 32 moves to a
  // smaller one.
  if (bytes <= holds && (bytes > holds / 2 || holds <= kClassBytes.front())) return payload;
  void* moved = Allocate(bytes);
  if (!moved) return nullptr;
  // Copies the smaller of the two sizes, so neither block is overrun when growing or shrinking.
  std::memcpy(moved, payload, std::min(holds, bytes));
  Free(payload);
  return moved;
}

size_t RecyclingHeap::UsableSize(const void* payload) {
  return payload ? (static_cast<const Header*>(payload) - 1)->bytes : 0;
}

// Follows the same rounding as Allocate, so 100 gives 128, while sizes beyond the largest class
// come back unchanged.
size_t RecyclingHeap::RoundUp(size_t bytes) {
  bytes = std::max<size_t>(bytes, 1);
  const size_t sizeClass = ClassOf(bytes);
  return sizeClass < kClasses ? kClassBytes[sizeClass] : bytes;
}

RecyclingHeap::Counts RecyclingHeap::GetCounts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

}  // namespace platform
