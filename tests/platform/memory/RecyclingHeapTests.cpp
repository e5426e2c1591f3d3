/*
 * Tests an allocator that rounds requests up to size classes and keeps freed blocks for later
 * requests of the same class. GetCounts makes this visible: mallocs grows when a request has to go
 * to malloc, and kept tells how many freed blocks are held for reuse. Requests above kLargestKept
 * take no part in the recycling. A block's size can be asked through the static UsableSize,
 * without the heap it came from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/memory/RecyclingHeap.h"

namespace platform {
namespace {

constexpr size_t kLargest = RecyclingHeap::kLargestKept;

// A library's steady work: the same mix of sizes allocated and freed again.
void Round(RecyclingHeap& heap, const std::vector<size_t>& sizes) {
  // All blocks stay out until the last one is allocated, so a round needs a separate block for
  // every entry, repeated sizes included.
  std::vector<void*> blocks;
  for (size_t bytes : sizes) {
    void* block = heap.Allocate(bytes);
    ASSERT_NE(block, nullptr);
    std::memset(block, 0xab, bytes);
    blocks.push_back(block);
  }
  for (void* block : blocks) heap.Free(block);
}

TEST(RecyclingHeap, ASteadyMixOfSizesTakesFromMallocOnlyTheFirstTime) {
  RecyclingHeap heap;
  const std::vector<size_t> sizes = {8, 8, 16, 72, 152, 416, 424, 432, 776, 2048, 4400, 70000};
  Round(heap, sizes);
  const RecyclingHeap::Counts first = heap.GetCounts();
  // The two 8s and the 16 share the 16-byte class, yet none can reuse another's block within the
  // round, so 12 requests make 12 mallocs and leave 12 blocks kept.
  EXPECT_EQ(first.mallocs, sizes.size());
  EXPECT_EQ(first.kept, sizes.size());
  for (int i = 0; i < 100; ++i) Round(heap, sizes);
  EXPECT_EQ(heap.GetCounts().mallocs, first.mallocs);
  EXPECT_EQ(heap.GetCounts().kept, first.kept);
  // More at once than ever before does take more.
  std::vector<size_t> busier = sizes;
  // By the time this last 416 is asked for, the kept blocks of its class are all in use, so
  // exactly one new block is needed.
  busier.push_back(416);
  Round(heap, busier);
  EXPECT_EQ(heap.GetCounts().mallocs, first.mallocs + 1);
}

TEST(RecyclingHeap, BlocksHoldWhatTheirClassSaysAndAreAlignedForAnyType) {
  RecyclingHeap heap;
  struct Case {
    size_t asked;
    size_t holds;
  };
  // The classes seen here are powers of two and the sizes halfway between them: 33 is past 32 and
  // gets 48, 1025 gets 1536. Zero bytes still yield a real block, and one byte over the largest
  // class is no longer rounded.
  const Case cases[] = {
      {0, 16},
      {1, 16},
      {16, 16},
      {17, 24},
      {24, 24},
      {25, 32},
      {33, 48},
      {49, 64},
      {1000, 1024},
      {1025, 1536},
      {4097, 6144},
      {kLargest - 1, kLargest},
      {kLargest, kLargest},
      {kLargest + 1, kLargest + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(RecyclingHeap::RoundUp(c.asked), c.holds);
    void* block = heap.Allocate(c.asked);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
    EXPECT_EQ(RecyclingHeap::UsableSize(block), c.holds);
    std::memset(block, 0x5a, c.holds);  // all of it is the caller's (AddressSanitizer checks)
    heap.Free(block);
  }
  EXPECT_EQ(RecyclingHeap::UsableSize(nullptr), 0u);
  heap.Free(nullptr);
}

TEST(RecyclingHeap, BlocksBeyondTheLargestClassGoBackToMalloc) {
  RecyclingHeap heap;
  for (int i = 0; i < 3; ++i) heap.Free(heap.Allocate(kLargest + 1));
  EXPECT_EQ(heap.GetCounts().mallocs, 3u);
  EXPECT_EQ(heap.GetCounts().kept, 0u);
}

TEST(RecyclingHeap, ReallocateKeepsTheContentsAndTheBlockWhileItsClassHoldsThem) {
  RecyclingHeap heap;
  auto* text = static_cast<char*>(heap.Allocate(20));
  // Twenty bytes are the 19 characters and the closing zero, which the string comparisons below
  // depend on.
  std::memcpy(text, "nineteen characters", 20);
  // The request for 20 was given a 24-byte block, so growing to 24 needs no move.
  EXPECT_EQ(heap.Reallocate(text, 24), text);  // still its class
  // From here each result replaces the pointer passed in, which must not be used or freed again;
  // only the last one is freed below.
  auto* grown = static_cast<char*>(heap.Reallocate(text, 3000));
  ASSERT_NE(grown, nullptr);
  EXPECT_STREQ(grown, "nineteen characters");
  EXPECT_GE(RecyclingHeap::UsableSize(grown), 3000u);
  auto* shrunk = static_cast<char*>(heap.Reallocate(grown, 40));  // far below: a smaller block
  ASSERT_NE(shrunk, nullptr);
  EXPECT_STREQ(shrunk, "nineteen characters");
  EXPECT_EQ(RecyclingHeap::UsableSize(shrunk), 48u);
  auto* fresh = static_cast<char*>(heap.Reallocate(nullptr, 10));
  ASSERT_NE(fresh, nullptr);
  heap.Free(shrunk);
  heap.Free(fresh);
}

TEST(RecyclingHeap, ThreadsShareOneHeap) {
  RecyclingHeap heap;
  constexpr int kThreads = 4, kRounds = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&heap, t] {
      for (int i = 0; i < kRounds; ++i) {
        // Sizes run from 16 to 915, and t shifts the sequence for each thread: i = 30, t = 1 gives
        // 1121 % 900 + 16 = 237.
        const size_t bytes = static_cast<size_t>(16 + (i * 37 + t * 11) % 900);
        auto* block = static_cast<unsigned char*>(heap.Allocate(bytes));
        ASSERT_NE(block, nullptr);
        // Filling with the thread's own number makes a block handed to two threads at once show up
        // as a foreign value.
        std::memset(block, t, bytes);
        for (size_t b = 0; b < bytes; b += 97) ASSERT_EQ(block[b], t);  // nobody else's meanwhile
        heap.Free(block);
      }
    });
  // Counting has to wait for every thread, since a block still in use is in mallocs but not in
  // kept.
  for (std::thread& thread : threads) thread.join();
  const RecyclingHeap::Counts counts = heap.GetCounts();
  EXPECT_EQ(counts.kept, counts.mallocs);  // every block came back
  // A thread holds one block at a time, so at most four of a class are out together and no class
  // needs a fifth.
  EXPECT_LE(counts.mallocs, size_t{kThreads} * RecyclingHeap::kClasses);
}

}  // namespace
}  // namespace platform
