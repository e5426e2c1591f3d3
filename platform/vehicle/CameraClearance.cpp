#include "platform/vehicle/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/FollowCamera.h"

namespace platform {

namespace {

// A wanted position this far (metres) from the last one was placed, not
// eased there: the pull starts afresh instead of easing out from the old one.
constexpr float kJump = 4.0f;
// Never closer to the look point than this (metres), whatever it hits.
constexpr float kClosest = 0.4f;

void CollectRenderers(Object& object, std::vector<MeshRenderer*>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& c : object.Components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && !r->IsDestroyPending()) out.push_back(r);
  for (Transform* child : object.GetTransform().Children()) CollectRenderers(child->GetObject(), out);
}

}  // namespace

Ref<Object> CameraClearance::Target() const {
  const auto* follow = GetObject().GetComponent<FollowCamera>();
  return follow ? follow->target : Ref<Object>();
}

void CameraClearance::Update() {
  if (!displaced_) return;
  displaced_ = false;
  Transform& t = GetTransform();
  // Only what this component did is undone: a camera placed since stays put.
  if (t.LocalPosition() == writtenLocal_) t.SetLocalPosition(wantedLocal_);
}

// Metres from `focus` toward `camera` that are clear of solids, the camera's
// margin taken off: the least of a ray along the line and four around it.
float CameraClearance::ClearDistance(const Object& vehicle, const glm::vec3& focus, const glm::vec3& camera) const {
  PhysicsWorld* world = PhysicsWorld::Find(GetEngine());
  const float length = glm::distance(focus, camera);
  if (!world || length < 1e-3f) return length;
  const Rigidbody* own = vehicle.GetComponent<Rigidbody>();
  const Transform& t = GetTransform();
  const glm::vec3 offsets[] = {glm::vec3(0.0f), t.Right() * radius, -t.Right() * radius, t.Up() * radius,
                               -t.Up() * radius};
  float clear = length;
  for (const glm::vec3& offset : offsets) {
    const glm::vec3 end = camera + offset;
    const glm::vec3 dir = end - focus;
    const float reach = glm::length(dir);
    RaycastHit hit;
    if (world->Raycast(focus, dir, reach + margin, hit, false, own))
      clear = std::min(clear, hit.distance / (reach + margin) * length - margin);
  }
  return std::max(clear, std::min(kClosest, length));
}

void CameraClearance::LateUpdate() {
  const Ref<Object> vehicle = Target();
  if (!vehicle) return;
  const auto* follow = GetObject().GetComponent<FollowCamera>();
  Transform& t = GetTransform();
  const float dt = GetEngine().time.deltaTime;
  const glm::vec3 focus = vehicle->GetTransform().Position() + glm::vec3(0.0f, follow->lookHeight, 0.0f);
  const glm::vec3 wanted = t.Position();
  if (glm::distance(wanted, lastWanted_) > kJump) pulled_ = -1.0f;
  lastWanted_ = wanted;

  const float length = glm::distance(focus, wanted);
  const float clear = ClearDistance(*vehicle, focus, wanted);
  if (clear < length - 1e-3f) {
    // In at once, so a wall is never seen from inside; out gently.
    if (pulled_ < 0.0f || clear < pulled_) pulled_ = clear;
    else pulled_ += (clear - pulled_) * (1.0f - std::exp(-easeOutRate * dt));
  } else if (pulled_ >= 0.0f) {
    pulled_ += (length - pulled_) * (1.0f - std::exp(-easeOutRate * dt));
    if (pulled_ > length - 0.01f) pulled_ = -1.0f;
  }

  glm::vec3 camera = wanted;
  if (pulled_ >= 0.0f && length > 1e-3f) {
    camera = focus + (wanted - focus) * (std::min(pulled_, length) / length);
    wantedLocal_ = t.LocalPosition();
    t.SetPosition(camera);
    writtenLocal_ = t.LocalPosition();
    displaced_ = true;
  }
  FadeTriggersBetween(*vehicle, focus, camera, dt);
}

void CameraClearance::FadeTriggersBetween(const Object& vehicle, const glm::vec3& focus, const glm::vec3& camera,
                                          float dt) {
  for (Fade& f : faded_) f.wanted = false;
  if (PhysicsWorld* world = PhysicsWorld::Find(GetEngine())) {
    std::vector<Collider*> triggers;
    world->TriggersAlong(focus, camera, triggers);
    std::vector<MeshRenderer*> renderers;
    for (Collider* c : triggers)
      if (&c->GetObject() != &vehicle && !c->GetTransform().IsChildOf(vehicle.GetTransform()))
        CollectRenderers(c->GetObject(), renderers);
    for (MeshRenderer* r : renderers) {
      auto it = std::find_if(faded_.begin(), faded_.end(), [&](const Fade& f) { return f.renderer.Get() == r; });
      if (it == faded_.end()) faded_.push_back({r, true});
      else it->wanted = true;
    }
  }
  const float blend = 1.0f - std::exp(-fadeRate * dt);
  for (Fade& f : faded_) {
    MeshRenderer* r = f.renderer.Get();
    if (!r) continue;
    const float goal = f.wanted ? fadedOpacity : 1.0f;
    r->opacity += (goal - r->opacity) * blend;
    if (!f.wanted && r->opacity > 0.995f) {
      r->opacity = 1.0f;
      f.renderer = nullptr;
    }
  }
  std::erase_if(faded_, [](const Fade& f) { return !f.renderer; });
}

}  // namespace platform
