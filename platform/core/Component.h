#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace platform {

class Collider;
class Engine;
class Object;
class Transform;
struct Collision;

// Behaviour attached to an Object. The Engine calls the hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before
// the first FixedUpdate/Update), then every frame FixedUpdate (per fixed step),
// Update and LateUpdate while active and enabled; OnDisable when the object is
// deactivated or the component disabled (children before parents); OnDestroy
// when destroyed, if Awake ran. Main thread only.
class Component : public Handled {
 public:
  Component() = default;
  ~Component() override = default;

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  // Whether this component wants to run; it runs when its object is active too.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Awake and OnEnable have run and OnDisable has not: it receives updates.
  bool IsActiveAndEnabled() const { return onEnableCalled_; }

  // Removes this component at the end of the frame.
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }

  // Runs a timed sequence owned by this component. A component that is not
  // active and enabled cannot start one: an error is logged and the handle is empty.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // --- hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnAnimatorIK(int /*layer*/) {}
  // The object was given another parent (or none) while this ran.
  virtual void OnTransformParentChanged() {}

 private:
  friend class Engine;
  friend class Object;

  // The per-frame hooks, as bits and as indices of the Engine's hook lists.
  enum : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
  static constexpr int kFrameHooks = 3;
  // The per-frame hooks type T leaves to this class, read from its
  // declarations: the Engine never calls those. Most components (meshes,
  // colliders, UI) have none, and a frame should not visit each of them.
  template <class T>
  static constexpr uint8_t HooksWithoutBodyOf() {
    using Hook = void (Component::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Hook> ? kFixedUpdateHook : 0) |
           (std::is_same_v<decltype(&T::Update), Hook> ? kUpdateHook : 0) |
           (std::is_same_v<decltype(&T::LateUpdate), Hook> ? kLateUpdateHook : 0);
  }

  Object* object_ = nullptr;
  size_t engineSlot_ = 0;               // position in the Engine's component list
  size_t hookSlots_[kFrameHooks] = {};  // and in each of its hook lists
  uint8_t hooksWithoutBody_ = 0;        // per-frame hooks this type does not override
  bool enabled_ = true;
  bool awakeCalled_ = false;
  bool onEnableCalled_ = false;
  bool startCalled_ = false;
  bool activationDeferred_ = false;  // added while a scene or template was being built
  bool destroyPending_ = false;
};

}  // namespace platform
