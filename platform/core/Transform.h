#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class Object;

// Position, rotation and scale of an object relative to its parent, and the
// ordered list of its children (addressed by position). World values are
// computed lazily and cached: a change marks this transform and everything
// below it stale.
// Units are metres; rotations are unit quaternions.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return *owner_; }

  // --- local (relative to the parent) ---
  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  // --- world ---
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Product of the local scales up the hierarchy (shear ignored).
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
  const glm::mat4& LocalToWorld() const;
  // Changes whenever the world pose or scale may have changed since it was
  // last read: who keeps a copy of world values can skip recomputing them
  // while this stays the same.
  uint64_t WorldVersion() const { return worldVersion_; }
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  // Unit axes in world space: +Z forward, +X right, +Y up.
  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  // --- hierarchy ---
  Transform* Parent() const { return parent_; }
  // Moves this transform under `parent` (nullptr: to the root), appended last.
  // With keepWorld the world pose stays as it was; otherwise the local one does.
  void SetParent(Transform* parent, bool keepWorld = true);
  size_t ChildCount() const { return children_.size(); }
  Transform& GetChild(size_t index) const { return *children_[index]; }
  const std::vector<Transform*>& Children() const { return children_; }
  bool IsChildOf(const Transform& ancestor) const;
  // Moves this to the end of its parent's children (drawn last, on top, in
  // the UI); nothing for a root. Not while the parent's children are walked.
  void SetAsLastSibling();
  Transform& Root();
  // The parent's object, or nullptr at the root.
  Object* ParentObject() const;

  // The rotation that turns +Z toward `to` from `from` with +Y up (identity
  // when the points coincide): what cameras and arrows aim with.
  static glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to);
  // This transform's heading only, roll and pitch dropped: its forward axis
  // laid flat, or, standing on its nose or tail, its roof's direction.
  glm::quat UprightHeading() const;

 private:
  friend class Engine;  // unlinks whole hierarchies when destroying them

  void MarkStale();
  // Brings the cached world values up to date (parents first).
  void Refresh() const;

  Object* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  // World values, cached until this or a parent changes: physics, cameras
  // and the renderer ask for them many times a step.
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 lossyScale_{1.0f};
  mutable bool stale_ = false;
  uint64_t worldVersion_ = 0;
};

}  // namespace platform
