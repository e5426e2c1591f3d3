#include "platform/vehicle/CameraClearance.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/gtc/quaternion.hpp>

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
// Metres above the vehicle's origin that must be in sight as well as its top.
constexpr float kLowSight = 0.3f;
// Degrees at a time, and at most, the camera swings up over the vehicle.
constexpr float kRaiseStep = 15.0f;
constexpr float kMostRaise = 75.0f;

void CollectRenderers(Object& object, std::vector<MeshRenderer*>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& c : object.Components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && !r->IsDestroyPending()) out.push_back(r);
  for (Transform* child : object.GetTransform().Children()) CollectRenderers(child->GetObject(), out);
}

}  // namespace

CameraClearance::CameraClearance() {
  constexpr size_t kInView = 32;
  faded_.reserve(kInView);
  triggersInView_.reserve(kInView);
  renderersInView_.reserve(kInView);
}

Ref<Object> CameraClearance::Target() const {
  const auto* follow = GetObject().GetComponent<FollowCamera>();
  return follow ? follow->target : Ref<Object>();
}

void CameraClearance::Update() {
  if (!displaced_) return;
  displaced_ = false;
  Transform& t = GetTransform();
  // Only what this component did is undone: a camera placed since stays put.
  if (t.LocalPosition() == writtenLocal_) t.SetLocalPositionAndRotation(wantedLocal_, wantedLocalRotation_);
}

// Metres from `focus` toward `camera` that are clear of solids, the camera's
// margin taken off: the least of a ray along the line and four around it.
float CameraClearance::ClearDistance(const Object& vehicle, const glm::vec3& focus,
                                     const glm::vec3& camera) const {
  PhysicsWorld* world = PhysicsWorld::Find(GetEngine());
  const float length = glm::distance(focus, camera);
  if (!world || length < 1e-3f) return length;
  const Rigidbody* own = vehicle.GetComponent<Rigidbody>();
  const Transform& t = GetTransform();
  const glm::vec3 offsets[] = {glm::vec3(0.0f), t.Right() * radius, -t.Right() * radius, t.Up() * radius,
                               -t.Up() * radius};
  constexpr size_t kRays = std::size(offsets) + 1;
  PhysicsWorld::BundledRay rays[kRays];
  auto aim = [&](PhysicsWorld::BundledRay& ray, const glm::vec3& from, const glm::vec3& end) {
    const glm::vec3 dir = end - from;
    const float reach = glm::length(dir);
    ray.origin = from;
    ray.direction = dir;
    ray.maxDistance = reach > 1e-3f ? reach + margin : 0.0f;  // a ray of no length meets nothing
  };
  for (size_t i = 0; i < std::size(offsets); ++i) aim(rays[i], focus, camera + offsets[i]);
  // The vehicle's wheels in sight too, not only its roof over a wall's top.
  aim(rays[kRays - 1], vehicle.GetTransform().Position() + glm::vec3(0.0f, kLowSight, 0.0f), camera);
  world->RaycastBundle(rays, own);
  float clear = length;
  for (const PhysicsWorld::BundledRay& ray : rays)
    if (ray.met) clear = std::min(clear, ray.hit.distance / ray.maxDistance * length - margin);
  return std::max(clear, std::min(kClosest, length));
}

// The wanted line from the look point, swung up over the vehicle by `degrees`.
glm::vec3 CameraClearance::Raised(const glm::vec3& focus, const glm::vec3& wanted, float degrees) const {
  const glm::vec3 line = wanted - focus;
  glm::vec3 axis = glm::cross(line, glm::vec3(0.0f, 1.0f, 0.0f));
  if (degrees <= 0.0f || glm::dot(axis, axis) < 1e-8f) return wanted;
  axis = glm::normalize(axis);
  // Never past straight above the look point.
  const float elevation = std::asin(std::clamp(line.y / glm::length(line), -1.0f, 1.0f));
  const float turn = std::min(glm::radians(degrees), glm::radians(85.0f) - elevation);
  return focus + glm::angleAxis(std::max(turn, 0.0f), axis) * line;
}

void CameraClearance::LateUpdate() {
  if (GetEngine().device.visualsSkipped) return;
  const Ref<Object> vehicle = Target();
  if (!vehicle) return;
  const auto* follow = GetObject().GetComponent<FollowCamera>();
  // A fixed view is a place on the vehicle itself (the cab, above the roof):
  // nothing to keep clear of, and it must stay where it is.
  if (follow->fixedView) {
    pulled_ = -1.0f;
    raised_ = 0.0f;
    return;
  }
  Transform& t = GetTransform();
  const float dt = GetEngine().time.deltaTime;
  const float ease = 1.0f - std::exp(-easeOutRate * dt);
  const glm::vec3 focus = vehicle->GetTransform().Position() + glm::vec3(0.0f, follow->lookHeight, 0.0f);
  const glm::vec3 wanted = t.Position();
  if (glm::distance(wanted, lastWanted_) > kJump) {
    pulled_ = -1.0f;
    raised_ = 0.0f;
  }
  lastWanted_ = wanted;
  const float length = glm::distance(focus, wanted);

  // Pulled in close, the camera would sit in the vehicle's own roof: it
  // swings up over it instead, as far as it takes to see past what is behind.
  float raise = 0.0f;
  if (ClearDistance(*vehicle, focus, wanted) < std::min(comfortDistance, length - 1e-3f)) {
    float best = -1.0f;
    for (float degrees = kRaiseStep; degrees <= kMostRaise + 1e-3f; degrees += kRaiseStep) {
      const float clear = ClearDistance(*vehicle, focus, Raised(focus, wanted, degrees));
      if (clear > best + 0.05f) {
        best = clear;
        raise = degrees;
      }
      if (clear >= std::min(comfortDistance, length - 1e-3f)) break;
    }
  }
  if (raise > raised_)
    raised_ = raise;  // up at once, like the pull
  else
    raised_ += (raise - raised_) * ease;
  if (raised_ < 0.1f && raise == 0.0f) raised_ = 0.0f;
  const glm::vec3 aim = Raised(focus, wanted, raised_);

  const float clear = ClearDistance(*vehicle, focus, aim);
  if (clear < length - 1e-3f) {
    // In at once, so a wall is never seen from inside; out gently.
    if (pulled_ < 0.0f || clear < pulled_)
      pulled_ = clear;
    else
      pulled_ += (clear - pulled_) * ease;
  } else if (pulled_ >= 0.0f) {
    pulled_ += (length - pulled_) * ease;
    if (pulled_ > length - 0.01f) pulled_ = -1.0f;
  }

  glm::vec3 camera = aim;
  if (pulled_ >= 0.0f && length > 1e-3f)
    camera = focus + (aim - focus) * (std::min(pulled_, length) / length);
  if (camera != wanted) {
    wantedLocal_ = t.LocalPosition();
    wantedLocalRotation_ = t.LocalRotation();
    if (raised_ > 0.0f)
      t.SetPositionAndRotation(camera, Transform::LookRotation(camera, focus));
    else
      t.SetPosition(camera);
    writtenLocal_ = t.LocalPosition();
    displaced_ = true;
  }
  FadeTriggersBetween(*vehicle, focus, camera, dt);
}

void CameraClearance::FadeTriggersBetween(const Object& vehicle, const glm::vec3& focus,
                                          const glm::vec3& camera, float dt) {
  for (Fade& f : faded_) f.wanted = false;
  if (PhysicsWorld* world = PhysicsWorld::Find(GetEngine())) {
    std::vector<Collider*>& triggers = triggersInView_;
    triggers.clear();
    world->TriggersAlong(focus, camera, triggers);
    std::vector<MeshRenderer*>& renderers = renderersInView_;
    renderers.clear();
    for (Collider* c : triggers)
      if (&c->GetObject() != &vehicle && !c->GetTransform().IsChildOf(vehicle.GetTransform()))
        CollectRenderers(c->GetObject(), renderers);
    for (MeshRenderer* r : renderers) {
      auto it =
          std::find_if(faded_.begin(), faded_.end(), [&](const Fade& f) { return f.renderer.Get() == r; });
      if (it == faded_.end())
        faded_.push_back({r, true});
      else
        it->wanted = true;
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
