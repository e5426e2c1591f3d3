/*
 * Keeps each object's local position, rotation and scale and derives the world pose from them only
 * when it is asked for. Setters write local values and mark the node and its descendants stale;
 * the world getters call Refresh, which brings stale ancestors up to date first and then caches
 * the matrix, rotation and scale. World setters convert through the parent into local values, so
 * local data stays the single source. SetParent relinks the tree on both sides and reports the
 * change to the Engine and the owner.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform {

// A stale transform has only stale descendants (a child becomes fresh only
// by asking its parent first), so marking can stop at the first stale node.
void Transform::MarkStale() {
  if (stale_) return;
  stale_ = true;
  // Counts changes from fresh to stale, not writes: two moves with no world read between them
  // raise it once.
  ++worldVersion_;
  for (Transform* child : children_) child->MarkStale();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkStale();
}

void Transform::SetLocalRotation(const glm::quat& r) {
  // Refresh turns this into a matrix that is a pure rotation only for a unit quaternion, so drift
  // from repeated products is removed here.
  localRotation_ = glm::normalize(r);
  MarkStale();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  owner_->GetEngine().HierarchyChanged();
  MarkStale();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  MarkStale();
}

// Translation * rotation * scale written out: the two products with a
// translation and a scale matrix only place and scale columns, and the IK
// and the physics refresh chains of these many times a step.
void Transform::Refresh() const {
  const glm::mat3 rotation = glm::mat3_cast(localRotation_);
  const glm::mat4 local(glm::vec4(rotation[0] * localScale_.x, 0.0f),
                        glm::vec4(rotation[1] * localScale_.y, 0.0f),
                        glm::vec4(rotation[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  if (parent_) {
    if (parent_->stale_) parent_->Refresh();
    // A local position of (1,0,0) under an unrotated parent at (5,0,0) with scale 2 lands at x = 5
    // + 2 * 1 = 7.
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // Multiplied per axis without regard to rotation, so it is only approximate when a rotated
    // child sits under a non-uniform scale.
    lossyScale_ = parent_->lossyScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  stale_ = false;
}

const glm::mat4& Transform::LocalToWorld() const {
  if (stale_) Refresh();
  return localToWorld_;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

glm::quat Transform::Rotation() const {
  if (stale_) Refresh();
  return worldRotation_;
}

glm::vec3 Transform::LossyScale() const {
  if (stale_) Refresh();
  return lossyScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& r) {
  // Solves parent * local = r: under a parent turned 90 degrees about Y, a world turn of 120
  // leaves a local 30.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  if (parent_) {
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(p), glm::inverse(parent_->Rotation()) * r);
  } else {
    SetLocalPositionAndRotation(p, r);
  }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
  // Read before relinking, since the world pose is computed through the old parent.
  glm::vec3 worldPosition = Position();
  glm::quat worldRotation = Rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_->GetEngine().HierarchyChanged();
  stale_ = false;  // force a full re-mark below
  MarkStale();
  // Only position and rotation are kept; the local scale stays, so the world scale may change with
  // the new parent.
  if (keepWorld) SetPositionAndRotation(worldPosition, worldRotation);
  owner_->OnParentChanged();
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Moves this one to the end and keeps the others in order: A in [A, B, C] gives [B, C, A].
  std::rotate(std::find(siblings.begin(), siblings.end(), this),
              std::find(siblings.begin(), siblings.end(), this) + 1, siblings.end());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Object* Transform::ParentObject() const { return parent_ ? parent_->owner_ : nullptr; }

glm::quat Transform::LookRotation(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 forward = to - from;
  if (glm::dot(forward, forward) < 1e-8f) return glm::quat(1, 0, 0, 0);
  return glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0));  // LH: +Z forward
}

glm::quat Transform::UprightHeading() const {
  glm::vec3 heading = Forward();
  // Within about 26 degrees of vertical the forward axis says little about heading, so the up axis
  // stands in: it points ahead when looking down and behind when looking up, hence the sign.
  if (std::fabs(heading.y) > 0.9f) heading = Up() * (heading.y < 0.0f ? 1.0f : -1.0f);
  heading.y = 0.0f;
  const float yaw = glm::dot(heading, heading) > 1e-6f ? std::atan2(heading.x, heading.z) : 0.0f;
  return glm::angleAxis(yaw, glm::vec3(0, 1, 0));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace platform
