/*
 * Hands out and recycles the slots that weak references resolve through. Freed slots form a list
 * linked by nextFree, which acquiring pops before it grows the table.
 */
#include "platform/core/Handle.h"

#include "platform/device/Log.h"

#include <cassert>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform::detail {
namespace {

using Slot = HandleSlot;

// Index 0 is a sentinel so that a default HandleId never resolves.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}
// 0 means no free slot, as the sentinel is never released.
uint32_t firstFree = 0;

}  // namespace

HandleId AcquireHandle(Handled* owner) {
  std::vector<Slot>& slots = Slots();
  uint32_t index = firstFree;
  if (index != 0) {
    firstFree = slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    // Growth may move the array, so the pointer and count that ResolveHandle reads must be
    // refreshed.
    handleSlots = slots.data();
    handleSlotCount = static_cast<uint32_t>(slots.size());
  }
  slots[index].owner = owner;
  return {index, slots[index].generation};
}

void ReleaseHandle(HandleId id) {
  std::vector<Slot>& slots = Slots();
  assert(id.index != 0 && id.index < slots.size());
  Slot& slot = slots[id.index];
  assert(slot.generation == id.generation);
  slot.owner = nullptr;
  // Skip 0 on wrap-around: generation 0 belongs to default handles.
  if (++slot.generation == 0) slot.generation = 1;
  // Last freed, first reused: after releasing {5, 1}, the next acquire returns {5, 2}.
  slot.nextFree = firstFree;
  firstFree = id.index;
}

void EmptyHandleDereferenced(const char* what) {
  Log::Error(std::string("empty handle dereferenced in ") + what);
  std::abort();
}

}  // namespace platform::detail
