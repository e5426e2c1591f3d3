#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/memory/RecyclingHeap.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::ToBt;
using physics_detail::ToGlm;

// ============================================================================
// The system
// ============================================================================

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<physics_detail::WorldState>()) {}

// Defined here, where WorldState is a complete type, as unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Adds the system on first use, whereas Find leaves the engine as it is and may return null.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (PhysicsWorld* world = engine.GetSystem<PhysicsWorld>()) return *world;
  return engine.AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find(Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::Gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& metresPerSecondSquared) {
  state_->gravity = metresPerSecondSquared;
  state_->world.setGravity(ToBt(metresPerSecondSquared));
  // Bodies ignore the world's gravity (BT_DISABLE_WORLD_GRAVITY), so each must be given the new
  // value. ApplyGravity also wakes them, or sleeping ones would not react.
  for (auto& b : state_->bodies) state_->ApplyGravity(*b);
}

uint64_t PhysicsWorld::StepCount() const { return state_->steps; }

void PhysicsWorld::FixedStep(Engine& engine, float dt) {
  // SyncTopology compares this engine's hierarchy version to spot reparenting and rescaling; while
  // the pointer is null it resolves every attachment on each call.
  state_->engine = &engine;
  state_->Step(dt);
}

// ============================================================================
// Queries
// ============================================================================

namespace {

// Whether anything but one body's own parts sinks into a probe shape.
struct Sinking : btCollisionWorld::ContactResultCallback {
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ContactResultCallback::needsCollision(proxy)) return false;
    // The user index must be checked before the cast: the pointer is a BodySlot for bodies and a
    // ColliderSlot for own objects.
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == physics_detail::kBodyTag)
      return static_cast<const BodySlot*>(object->getUserPointer())->rigidbody != own;
    const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
    return !(slot->bodySimulated && slot->body == own);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet's distance is negative when shapes penetrate. With a tolerance of 0.01, a depth of
    // 0.005 passes as touching and one of 0.02 counts as sinking.
    if (point.getDistance() < -tolerance) sinks = true;
    return 0;
  }
  const Rigidbody* own = nullptr;
  float tolerance = 0.01f;
  bool sinks = false;
};

}  // namespace

// Tests the body's current shape at a pose without moving the body. Other objects are met where
// Bullet last had them, since only a step pushes moved Transforms. A body that is not in the world
// overlaps nothing.
bool PhysicsWorld::BodyOverlapsAt(const Rigidbody& body, const glm::vec3& position, const glm::quat& rotation,
                                  float tolerance) {
  if (state_->topologyDirty) state_->SyncTopology();
  const BodySlot* b = body.slot_;
  if (!b || !b->inWorld || !b->body || !b->body->getCollisionShape()) return false;
  btCollisionObject probe;
  // The probe borrows the body's shape and is never added to the world; the cast is only there
  // because the setter takes a non-const pointer.
  probe.setCollisionShape(const_cast<btCollisionShape*>(b->body->getCollisionShape()));
  // The shape is centred on the centre of mass, not on the Transform. With a centre of mass of (0,
  // 1, 0) and no rotation, position (5, 0, 0) puts the probe at (5, 1, 0).
  probe.setWorldTransform(state_->BodyFrame(*b, position, rotation));
  Sinking result;
  result.m_collisionFilterGroup = physics_detail::kQueryGroup;
  result.m_collisionFilterMask = physics_detail::kSolidMask;
  result.own = &body;
  result.tolerance = tolerance;
  state_->world.contactTest(&probe, result);
  return result.sinks;
}

}  // namespace platform

namespace platform::physics_detail {

namespace {

// Bullet's own pools hold its contact manifolds and pair algorithms, but a
// pair of a compound body (every car) keeps arrays of its own, made when the
// pair's boxes first overlap and freed when they part, and the solver's lists
// grow with the contacts: Bullet's every allocation goes to a heap that keeps
// freed blocks, so a drive past the same kinds of things allocates nothing.
// Set while the program starts, before any Bullet object exists: a block must
// go back to the heap that made it. Never destroyed, for the same reason.
[[maybe_unused]] const bool bulletOnRecyclingHeap = [] {
  static RecyclingHeap& heap = *new RecyclingHeap();
  btAlignedAllocSetCustom([](size_t bytes) { return heap.Allocate(bytes); },
                          [](void* block) { heap.Free(block); });
  return true;
}();

}  // namespace

// ============================================================================
// Registration
// ============================================================================

WorldState::WorldState() {
  world.setGravity(ToBt(gravity));
  // Only awake bodies move on their own; whatever else moves updates its box itself.
  world.setForceUpdateAllAabbs(false);
  triggerPairs.SetOrderFree(false);
  touchingPairs.SetOrderFree(true);
  // Room for a busy car park's worth of overlaps and contacts from the start:
  // a list that grows in the middle of a drive is an allocation in a frame.
  constexpr size_t kPairs = 64;
  for (PairSet* set : {&triggerPairs, &touchingPairs, &nextTriggerPairs, &nextTouchingPairs})
    set->Reserve(kPairs);
  for (auto* list : {&stepExits, &stepEnters}) list->reserve(kPairs);
  for (auto* list : {&exitEvents, &enterEvents}) list->reserve(kPairs);
  bodyOverlaps.reserve(kPairs);
  triggerCandidates.reserve(kPairs);
  nearbySolids.reserve(kPairs);
  nearbyTriggers.reserve(kPairs);
  bundleLeaves.reserve(2 * kPairs);
  spareColliderSlots.reserve(kSpareColliderSlots);
  // And for the contacts of the pairs that touch: a manifold holds four points.
  constexpr size_t kTouching = 32, kContacts = 8;
  foundContactIndex.reserve(kTouching);
  foundContacts.resize(kTouching);
  for (FoundContact& found : foundContacts) found.contacts.reserve(kContacts);
  stepStarts.resize(kTouching);
  for (CollisionStart& start : stepStarts) start.contacts.reserve(kContacts);
  toldCollision.contacts.reserve(kContacts);
}

WorldState::ReceiverList::ReceiverList(WorldState& state)
    : state(state), list([&state]() -> std::vector<Ref<Component>>& {
        // Each receiver list takes the next vector of a pool, so nested ones never share. With one
        // vector, already in use, a second is made and the count becomes 2. The vectors are held
        // by pointer, so a reference handed out earlier survives the pool growing.
        if (state.receiverListsInUse == state.receiverLists.size()) {
          state.receiverLists.push_back(std::make_unique<std::vector<Ref<Component>>>());
          state.receiverLists.back()->reserve(32);
        }
        return *state.receiverLists[state.receiverListsInUse++];
      }()) {}

// Components are gone before systems, so this normally finds nothing; it
// still unlinks everything, because Bullet's world touches what it holds.
WorldState::~WorldState() {
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    // With slot_ null, a later change or removal call for this component returns early instead of
    // reaching a freed slot.
    b->rigidbody->slot_ = nullptr;
  }
  for (auto& s : colliders) {
    if (s->object) world.removeCollisionObject(s->object.get());
    s->collider->slot_ = nullptr;
  }
}

void WorldState::AddCollider(Collider& c) {
  std::unique_ptr<ColliderSlot> slot;
  if (spareColliderSlots.empty()) {
    slot = std::make_unique<ColliderSlot>();
  } else {
    slot = std::move(spareColliderSlots.back());
    spareColliderSlots.pop_back();
  }
  slot->collider = &c;
  slot->transform = &c.GetTransform();
  slot->enabledOrder = collidersEnabled++;
  c.slot_ = slot.get();
  colliders.push_back(std::move(slot));
  topologyDirty = true;
}

void WorldState::RemoveCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  DropOwnObject(*s);
  if (BodySlot* b = BodyOf(c); b && s->inBody) b->dirty = true;
  c.slot_ = nullptr;
  const auto at =
      std::find_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == s; });
  *s = ColliderSlot{};
  if (spareColliderSlots.size() < kSpareColliderSlots) spareColliderSlots.push_back(std::move(*at));
  colliders.erase(at);
  topologyDirty = true;
  EndPairsOf(c);
}

void WorldState::ColliderChanged(Collider& c) {
  if (!c.slot_) return;
  // Forces ResolveAttachments past its check for unchanged body, trigger state and scale, which
  // would not notice a new size. Several changes before a sync cost one rebuild.
  c.slot_->dirty = true;
  topologyDirty = true;
}

void WorldState::AddBody(Rigidbody& rb) {
  auto slot = std::make_unique<BodySlot>();
  BodySlot& b = *slot;
  b.rigidbody = &rb;
  b.compound = std::make_unique<btCompoundShape>();
  const Transform& t = rb.GetTransform();
  b.writtenPosition = t.Position();
  b.writtenRotation = t.Rotation();

  btRigidBody::btRigidBodyConstructionInfo info(rb.kinematic_ ? 0.0f : rb.mass_, nullptr, b.compound.get(),
                                                btVector3(0, 0, 0));
  info.m_startWorldTransform = BodyFrame(b, b.writtenPosition, b.writtenRotation);
  info.m_friction = kFriction;
  info.m_linearDamping = rb.linearDamping_;
  info.m_angularDamping = rb.angularDamping_;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyTag);
  // Gravity is per body (useGravity), so the world's must not overwrite it.
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.body->setLinearVelocity(ToBt(rb.velocity_));
  b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  // RebuildBody zeroes the velocities when a body turns from kinematic to dynamic. Matching the
  // flag now lets a new dynamic body keep the velocities set above.
  b.kinematicInWorld = rb.kinematic_;

  rb.slot_ = &b;
  bodies.push_back(std::move(slot));
  topologyDirty = true;
}

void WorldState::RemoveBody(Rigidbody& rb) {
  BodySlot* b = rb.slot_;
  if (!b) return;
  // Its colliders leave with it: parked until the body returns (or another
  // body or none takes them at the next sync).
  std::vector<Ref<Collider>> leaving;
  for (auto& s : colliders) {
    if (s->body != &rb) continue;
    // Held as Refs because a collider may be gone by the time its pairs are ended below.
    leaving.emplace_back(s->collider);
    DropOwnObject(*s);
    s->body = nullptr;
    s->bodySimulated = false;
    s->inBody = false;
    // Makes the next sync resolve this collider even if the same body is found again.
    s->dirty = true;
  }
  if (b->inWorld) {
    // Must precede the removal: waking uses the body's broadphase box, which goes with it.
    WakeAround(*b->body);
    world.removeRigidBody(b->body.get());
  }
  rb.slot_ = nullptr;
  bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == b; }));
  topologyDirty = true;
  for (Ref<Collider>& ref : leaving)
    if (Collider* c = ref.Get()) EndPairsOf(*c);
  // Counts its colliders could not close (they no longer name this body).
  std::erase_if(bodyOverlaps, [&](const BodyOverlap& entry) { return entry.body == &rb; });
}

void WorldState::BodyChanged(Rigidbody& rb) {
  if (!rb.slot_) return;
  rb.slot_->dirty = true;
  topologyDirty = true;
}

// ============================================================================
// Lookups
// ============================================================================

Collider* WorldState::ColliderAt(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderTag)
    return static_cast<const ColliderSlot*>(object->getUserPointer())->collider;
  if (object->getUserIndex() != kBodyTag) return nullptr;
  const auto* b = static_cast<const BodySlot*>(object->getUserPointer());
  if (b->children.empty()) return nullptr;
  // A lone part is the body's shape itself, so there is no child index to look at.
  if (!b->usesCompound) return b->children[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return nullptr;
  // RebuildBody fills children in the order it adds compound shapes, so Bullet's child index fits
  // both.
  return b->children[static_cast<size_t>(childIndex)];
}

BodySlot* WorldState::BodyOf(const Collider& c) const {
  const ColliderSlot* s = c.slot_;
  // Null for a fixed collider and for one whose body is switched off; a trigger on a simulated
  // body does yield that body.
  if (!s || !s->bodySimulated || !s->body) return nullptr;
  return s->body->slot_;
}

glm::vec3 WorldState::StepStartVelocityAt(const Collider& c, const glm::vec3& point, int stepsBack) const {
  const BodySlot* b = BodyOf(c);
  if (!b) return glm::vec3(0.0f);
  // Kinematic bodies are not slowed by contacts: their velocity now is the one they hit with.
  if (b->rigidbody->kinematic_) {
    const btVector3 rel = ToBt(point) - b->body->getCenterOfMassPosition();
    return ToGlm(b->body->getVelocityInLocalPoint(rel));
  }
  // Uses the saved motion because the solver has already changed the current velocity. Index 0 is
  // the start of the latest step, 1 the start of the one before.
  const BodySlot::Motion& m = b->stepStart[stepsBack];
  // Linear velocity plus spin about the centre of mass: turning at (0, 2, 0) with no linear
  // motion, a point 3 m along x moves at (0, 0, -6).
  return ToGlm(m.linear + m.angular.cross(ToBt(point) - m.transform.getOrigin()));
}

}  // namespace platform::physics_detail
