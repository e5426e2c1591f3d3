#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class Handled;

namespace detail {

// Slots for every live object and component. A slot's generation grows each
// time its occupant goes away, so a stale handle never resolves to a newcomer.
// Main thread only.
struct HandleId {
  uint32_t index = 0;       // 0 is never used: a default handle is empty
  uint32_t generation = 0;  // 0 is never used either
};

HandleId AcquireHandle(Handled* owner);
void ReleaseHandle(HandleId id);

// One slot of the table.
struct HandleSlot {
  Handled* owner = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};
// The table as it stands, for resolving in line: scripts resolve dozens of
// handles a frame. Zero until the first handle is taken (constant
// initialisation, so objects made while statics are set up still find it).
inline const HandleSlot* handleSlots = nullptr;
inline uint32_t handleSlotCount = 0;

inline Handled* ResolveHandle(HandleId id) {
  // Slot 0 is a sentinel with no owner: a default handle reads as empty.
  if (id.index >= handleSlotCount) return nullptr;
  const HandleSlot& slot = handleSlots[id.index];
  return slot.generation == id.generation ? slot.owner : nullptr;
}

// Logs which reference type was dereferenced while empty, then aborts.
// Debug builds only: an empty handle behind -> or * is a bug in the caller,
// who should have tested the handle (or used VELMORA_FAIL_NULL_MSG).
[[noreturn]] void EmptyHandleDereferenced(const char* what);

}  // namespace detail

// Base of everything a Ref can point to (objects and components). Owns one
// handle slot for its whole lifetime; the slot empties when it is deleted.
class Handled {
 public:
  Handled() : handleId_(detail::AcquireHandle(this)) {}
  virtual ~Handled() { detail::ReleaseHandle(handleId_); }
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;

  detail::HandleId HandleId() const { return handleId_; }

 private:
  detail::HandleId handleId_;
};

// Weak reference to an object or component: reads as empty once the target
// has been destroyed (at the end of the frame its Destroy was called in).
// Cheap to copy; never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) id_ = static_cast<const Handled*>(target)->HandleId();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  // The target, or nullptr when there is none or it was destroyed.
  T* Get() const { return static_cast<T*>(detail::ResolveHandle(id_)); }
  // The target, which must be there: debug builds stop on an empty handle
  // here rather than crash somewhere later. Test it first (or use Get()).
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }

  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* Checked() const {
    T* target = Get();
#ifndef NDEBUG
    if (!target) detail::EmptyHandleDereferenced(__PRETTY_FUNCTION__);
#endif
    return target;
  }

  detail::HandleId id_;
};

}  // namespace platform
