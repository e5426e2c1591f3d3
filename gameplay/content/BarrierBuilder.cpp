#include "gameplay/content/BarrierBuilder.h"

#include <string>

#include "gameplay/ToolGate.h"
#include "platform/animation/Animator.h"

using platform::Engine;
using platform::MeshShape;
using platform::Object;

namespace {

constexpr float kArmHeight = 1.05f;  // of the pivot above the road, metres
constexpr float kReach = 5.0f;       // trigger depth either side of the arm
constexpr float kOpenDegrees = 82.0f;
constexpr float kOpenSeconds = 1.2f;
constexpr float kPostGap = 0.45f;  // from the opening's edge to the post's middle

}  // namespace

// The barrier's origin is the middle of the opening at arm height; its
// trigger is centred there too.
Object& BuildBarrier(Engine& engine, Object& parent, const BarrierDef& def, MaterialSet& materials) {
  Object& gate = engine.CreateObject(def.name, &parent.GetTransform());
  const glm::vec3 triggerSize{def.width + 1.0f, 3.0f, 2.0f * kReach};
  StandOnBase(gate, def.placement, triggerSize.y);
  BoxShape(gate, triggerSize, true);
  const float floor = -triggerSize.y * 0.5f;
  const float postX = -def.width * 0.5f - kPostGap;

  auto grey = materials.Get("Barrier Post", {0.32f, 0.33f, 0.35f, 1});
  auto yellow = materials.Get("Barrier Box", {0.96f, 0.74f, 0.1f, 1});
  Visual(engine, gate, "Barrier Base", MeshShape::Box, {0.7f, 0.12f, 0.7f}, grey,
         {postX, floor + 0.06f, 0.0f});
  Visual(engine, gate, "Barrier Housing", MeshShape::Box, {0.5f, 1.1f, 0.45f}, yellow,
         {postX, floor + 0.12f + 0.55f, 0.0f});
  Visual(engine, gate, "Barrier Lamp", MeshShape::Sphere, {0.16f, 0.16f, 0.16f},
         materials.Get("Barrier Lamp", {1.0f, 0.35f, 0.1f, 1}, MaterialLook::Glowing(0.8f)),
         {postX, floor + 1.3f, 0.0f});

  // The arm hangs from its pivot along +X; lifting turns it about the road's direction.
  Object& pivot = Node(engine, gate, "Barrier Pivot", {postX, floor + kArmHeight, 0.0f});
  const float armLength = def.width + kPostGap + 0.2f;
  auto white = materials.Get("Barrier Arm", {0.96f, 0.96f, 0.96f, 1}, MaterialLook::Glowing(0.1f));
  auto red = materials.Get("Hazard Red", {0.85f, 0.1f, 0.08f, 1});
  Visual(engine, pivot, "Barrier Arm", MeshShape::Box, {armLength, 0.11f, 0.09f}, white,
         {armLength * 0.5f, 0.0f, 0.0f});
  const int stripes = std::max(2, static_cast<int>(armLength / 1.2f));
  for (int i = 0; i < stripes; ++i)
    Visual(engine, pivot, "Arm Stripe " + std::to_string(i), MeshShape::Box, {0.45f, 0.115f, 0.095f}, red,
           {0.6f + (armLength - 0.9f) * static_cast<float>(i) / static_cast<float>(stripes - 1), 0.0f, 0.0f});
  Visual(engine, pivot, "Counterweight", MeshShape::Box, {0.5f, 0.22f, 0.2f}, grey, {-0.3f, 0.0f, 0.0f});

  auto* animator = gate.AddComponent<platform::Animator>();
  animator->clip = "barrier_open";
  animator->clipLength = kOpenSeconds;
  platform::Animator::PoseBlend lift;
  lift.node = &pivot;
  lift.on = glm::angleAxis(glm::radians(kOpenDegrees), glm::vec3(0, 0, 1));
  lift.parameter = "open";
  lift.seconds = kOpenSeconds;
  animator->poseBlends.push_back(lift);
  gate.AddComponent<ToolGate>();
  return gate;
}
