#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace platform {

class Engine;

// A thing in a scene: a name, a tag, an active flag, a Transform and the
// components that give it behaviour. Owned by the Engine; created with
// Engine::CreateObject and removed with Destroy (at the end of the frame).
class Object final : public Handled {
 public:
  Object(Engine& engine, std::string name);
  ~Object() override;

  Engine& GetEngine() const { return *engine_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // The object's own flag, and whether it and all its parents are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Enabling runs OnEnable parents first; disabling runs OnDisable children first.
  void SetActive(bool active);

  // Creates a component of type T. Outside a build scope its Awake and
  // OnEnable run at once (if the object is active).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->hooksWithoutBody_ = Component::HooksWithoutBodyOf<T>();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyPending()) return typed;
    return nullptr;
  }
  // Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.Children())
      if (T* found = child->GetObject().template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &transform_; t; t = t->Parent())
      if (T* found = t->GetObject().template GetComponent<T>()) return found;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Finds a direct or deeper child by name (depth first), or nullptr.
  Object* FindChild(std::string_view name);

  // Removes this object and its children at the end of the frame.
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }
  // Counts up with every object the engine creates: older objects have lower numbers.
  uint64_t CreationOrder() const { return creationOrder_; }

  // Keeps this object's whole hierarchy (from its root) across scene loads.
  void DontDestroyOnLoad();
  bool SurvivesSceneLoad() const { return survivesSceneLoad_; }

 private:
  friend class Engine;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  void OnParentChanged();

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  size_t engineSlot_ = 0;       // position in the Engine's object list
  uint64_t creationOrder_ = 0;  // counts up with every object the Engine creates
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool survivesSceneLoad_ = false;
  bool staged_ = false;  // part of a scene still being built: asleep and out of sight
};

// Shows or hides an object a reference may name; nothing when it is empty
// (a panel a scene does not have, an object already destroyed).
inline void SetActive(const Ref<Object>& object, bool active) {
  if (Object* o = object.Get()) o->SetActive(active);
}

}  // namespace platform
