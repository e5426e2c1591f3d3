#pragma once

#include <array>
#include <cstddef>
#include <mutex>

namespace platform {

// A heap for a library that frees and allocates the same sizes over and over
// (SQLite's statement steps, Bullet's pairs of touching objects): a freed block
// is kept on the list of its size class and handed out again, so once the
// library has been as busy as it gets, none of its allocations reaches malloc.
// Blocks are never given back: a heap holds what it held at its busiest,
// rounded up to the size classes (half steps between powers of two), and
// blocks beyond the largest class go straight to malloc and back.
//
// Thread-safe. Under AddressSanitizer a kept block is poisoned until it is
// handed out again, so a use after free is still caught.
class RecyclingHeap {
 public:
  // The largest block kept for reuse, bytes.
  static constexpr size_t kLargestKept = size_t{256} << 10;
  // Size classes, 16 bytes to kLargestKept.
  static constexpr size_t kClasses = 29;

  RecyclingHeap() = default;
  RecyclingHeap(const RecyclingHeap&) = delete;
  RecyclingHeap& operator=(const RecyclingHeap&) = delete;
  // The blocks kept go back to malloc; every block handed out must be freed first.
  ~RecyclingHeap();

  // At least `bytes` (one for none), aligned for any type; nullptr when malloc fails.
  void* Allocate(size_t bytes);
  // Takes a block of this heap's, or nothing.
  void Free(void* block);
  // The block, grown or shrunk to at least `bytes`: the same one while its class
  // holds them. nullptr (the block untouched) when malloc fails.
  void* Reallocate(void* block, size_t bytes);
  // The bytes a block of this heap's can hold: its class's.
  static size_t UsableSize(const void* block);
  // The bytes a block asked for `bytes` can hold.
  static size_t RoundUp(size_t bytes);

  struct Counts {
    size_t mallocs = 0;  // blocks taken from malloc, the largest ones included
    size_t kept = 0;     // blocks waiting for reuse
  };
  Counts GetCounts() const;

 private:
  struct Header;

  mutable std::mutex mutex_;
  std::array<Header*, kClasses> kept_{};
  Counts counts_;
};

}  // namespace platform
