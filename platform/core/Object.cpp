#include "platform/core/Object.h"

#include "platform/core/Engine.h"

namespace platform {

Object::Object(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

// Children are separate Objects owned by the Engine; by the time an Object is
// deleted the Engine has detached it and deleted its children.
Object::~Object() = default;

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  engine_->PropagateActivation(*this);
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  engine_->HierarchyChanged();
  engine_->Register(c);
}

void Object::OnParentChanged() {
  engine_->PropagateActivation(*this);
  // By index: a hook may add components.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->IsActiveAndEnabled()) components_[i]->OnTransformParentChanged();
}

Object* Object::FindChild(std::string_view name) {
  for (Transform* child : transform_.Children()) {
    Object& o = child->GetObject();
    if (o.name_ == name) return &o;
    if (Object* deeper = o.FindChild(name)) return deeper;
  }
  return nullptr;
}

void Object::Destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  engine_->pendingObjectDestroys_.push_back(this);
}

void Object::DontDestroyOnLoad() { transform_.Root().GetObject().survivesSceneLoad_ = true; }

}  // namespace platform
