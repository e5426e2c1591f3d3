// The fixed step, and keeping Bullet's objects and poses in line with the
// components and Transforms.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/MassProperties.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics_detail {

namespace {

// A child collider counts as moved within its body past these (metres, and
// quaternion dot product): below them it is float noise from the body moving.
constexpr float kMovedChildDistance = 1e-5f;
constexpr float kMovedChildAngleCos = 1.0f - 1e-8f;
// Continuous collision: a body that moves further than this in a step
// (metres) is swept, so it cannot sink deeper than this into what it hits.
constexpr float kMaxUnsweptTravel = 0.02f;
// The swept sphere sits this far inside the part's thinnest faces (metres),
// so a body resting on something does not start its sweep touching it.
constexpr float kSweepSkin = 0.005f;

// Below these (metres per second, radians per second) for Bullet's two
// seconds a body falls asleep. Far under Bullet's own defaults, so only what
// is truly at rest sleeps: a cone rolling to a stop rolls all the way.
constexpr float kSleepSpeed = 0.02f;
constexpr float kSleepTurnRate = 0.02f;

float SweepRadius(float thinnestHalfExtent) {
  return std::max(thinnestHalfExtent - kSweepSkin, 0.5f * thinnestHalfExtent);
}
// Bullet's default: a sweep ignores hits it would only graze by this much, metres.
constexpr float kAllowedSweepPenetration = 0.04f;

Rigidbody* NearestBody(const Transform& from) {
  for (const Transform* t = &from; t; t = t->Parent())
    if (Rigidbody* rb = t->GetObject().GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

struct Pose {
  glm::vec3 position;
  glm::quat rotation;
};

// Where a collider's shape sits in its body object's frame (unscaled).
// Composed from the local poses between the two, not taken from the
// difference of world poses: far from the origin that difference carries
// float noise of the body's own motion, which would read as a moved child.
Pose RelativePose(const Collider& c, const Transform& bodyTransform) {
  glm::vec3 position = c.Center();
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  const Transform* t = &c.GetTransform();
  for (; t && t != &bodyTransform; t = t->Parent()) {
    position = t->LocalRotation() * (t->LocalScale() * position) + t->LocalPosition();
    rotation = t->LocalRotation() * rotation;
  }
  if (t) return {LossyScale(bodyTransform) * position, rotation};
  // Not below the body after all: only world poses relate the two.
  const glm::quat inverse = glm::conjugate(bodyTransform.Rotation());
  return {inverse * (c.WorldCenter() - bodyTransform.Position()), inverse * c.GetTransform().Rotation()};
}

// Closest solid a sphere meets on its way, not counting its own body and
// not counting surfaces it is leaving or sliding along.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(self), motion(to - from) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kSolidMask;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != self && ClosestConvexResultCallback::needsCollision(proxy);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    if (result.m_hitCollisionObject == self) return 1.0f;
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.dot(motion) >= -kAllowedSweepPenetration) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  const btCollisionObject* self;
  btVector3 motion;
};

}  // namespace

// ============================================================================
// The step
// ============================================================================

void WorldState::Step(float dt) {
  SyncTopology();
  PushPoses();
  SaveStepStart();
  // One step of exactly dt, whatever the frame rate: the engine's fixed step
  // already is the substep.
  world.stepSimulation(dt, 0, dt);
  ++steps;
  clock += dt;
  lastStep = dt;
  ClampFastCompounds();
  WriteBack();
  PushOwnObjects();  // triggers riding on bodies follow them before overlaps are tested
  world.updateAabbs();

  stepExits.clear();
  stepEnters.clear();
  FindCollisionStarts();
  FindTriggerChanges(stepExits, stepEnters);
  Dispatch(stepExits, stepEnters, std::span<const CollisionStart>(stepStarts.data(), stepStartCount));
}

// ============================================================================
// Topology: which Bullet objects exist, and their shapes
// ============================================================================

void WorldState::SyncTopology() {
  const uint64_t hierarchy = engine ? engine->HierarchyVersion() : 0;
  const bool hierarchyMoved = !engine || hierarchy != resolvedHierarchy;
  if (topologyDirty || hierarchyMoved) {
    ResolveAttachments(hierarchyMoved);
    resolvedHierarchy = hierarchy;
  }
  NoticeMovedChildren();
  for (auto& b : bodies)
    if (b->dirty) RebuildBody(*b);
  topologyDirty = false;
}

// Run after anything joined, left or changed, and after the engine's
// hierarchy moved on (a reparent, a rescale, a component added or going).
void WorldState::ResolveAttachments(bool hierarchyMoved) {
  for (auto& slot : colliders) {
    ColliderSlot& s = *slot;
    const Collider& c = *s.collider;
    // With the hierarchy as it was, a collider that did not change itself
    // still has the body and the scale found last time (a body leaving the
    // world marks its colliders); only whether that body is in the world
    // may differ. A coin picked up then costs no search up every collider's
    // parents for its body.
    const bool asFound = !hierarchyMoved && !s.dirty;
    Rigidbody* rb = asFound ? s.body : NearestBody(c.GetTransform());
    const bool simulated = rb && rb->slot_;
    const bool trigger = c.IsTrigger();
    const glm::vec3 scale = asFound ? s.bakedScale : LossyScale(c.GetTransform());
    if (!s.dirty && rb == s.body && simulated == s.bodySimulated && trigger == s.trigger &&
        scale == s.bakedScale)
      continue;

    if (s.inBody && s.bodySimulated && s.body->slot_) s.body->slot_->dirty = true;
    DropOwnObject(s);
    s.body = rb;
    s.bodySimulated = simulated;
    s.trigger = trigger;
    s.bakedScale = scale;
    s.dirty = false;
    s.inBody = simulated && !trigger;
    if (s.inBody) {
      rb->slot_->dirty = true;
    } else if (!rb || simulated) {
      CreateOwnObject(s);
    }
    // else: under a body that is switched off; it waits for the body.
  }
}

void WorldState::NoticeMovedChildren() {
  for (auto& slot : colliders) {
    ColliderSlot& s = *slot;
    if (!s.inBody) continue;
    BodySlot& b = *s.body->slot_;
    if (b.dirty) continue;
    const Transform& bodyTransform = b.rigidbody->GetTransform();
    if (&s.collider->GetTransform() == &bodyTransform) continue;
    const Pose now = RelativePose(*s.collider, bodyTransform);
    if (glm::length(now.position - s.relPosition) > kMovedChildDistance ||
        std::abs(glm::dot(now.rotation, s.relRotation)) < kMovedChildAngleCos)
      b.dirty = true;
  }
}

void WorldState::CreateOwnObject(ColliderSlot& s) {
  const Collider& c = *s.collider;
  s.shape = BuildShape(c.Shape(), s.bakedScale);
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setUserPointer(&s);
  s.object->setUserIndex(kColliderTag);
  s.object->setFriction(kFriction);
  s.pushedPosition = c.WorldCenter();
  s.pushedRotation = c.GetTransform().Rotation();
  s.pushedVersion = c.GetTransform().WorldVersion();
  s.object->setWorldTransform(btTransform(ToBt(s.pushedRotation), ToBt(s.pushedPosition)));
  // Own objects never simulate: their boxes are brought up to date when
  // they move (PushOwnObjects), not with every awake body's each step.
  s.object->forceActivationState(ISLAND_SLEEPING);
  if (s.trigger) {
    s.object->setCollisionFlags(s.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(s.object.get(), kTriggerGroup, kQueryGroup);
  } else {
    world.addCollisionObject(s.object.get(), kStaticGroup, kFixedMask);
  }
}

void WorldState::DropOwnObject(ColliderSlot& s) {
  if (s.object && !s.trigger) WakeAround(*s.object);
  if (s.object) world.removeCollisionObject(s.object.get());
  s.object.reset();
  s.shape.reset();
}

btTransform WorldState::BodyFrame(const BodySlot& b, const glm::vec3& position,
                                  const glm::quat& rotation) const {
  return btTransform(ToBt(rotation), ToBt(position + rotation * b.centerOfMass));
}

void WorldState::ApplyGravity(BodySlot& b) {
  const Rigidbody& rb = *b.rigidbody;
  b.body->setGravity(rb.useGravity_ && !rb.kinematic_ ? ToBt(gravity) : btVector3(0, 0, 0));
  b.body->activate();
}

void WorldState::RebuildBody(BodySlot& b) {
  Rigidbody& rb = *b.rigidbody;
  const Transform& t = rb.GetTransform();
  btRigidBody& body = *b.body;
  if (b.inWorld) {
    WakeAround(body);
    world.removeRigidBody(&body);
  }
  b.inWorld = false;

  struct Part {
    ColliderSlot* slot;
    Pose pose;
    std::unique_ptr<btCollisionShape> shape;
  };
  std::vector<Part> parts;
  std::vector<MassPart> massParts;
  for (auto& s : colliders) {
    if (!s->inBody || s->body != &rb) continue;
    const ColliderShape shape = s->collider->Shape();
    Part part{s.get(), RelativePose(*s->collider, t), BuildShape(shape, s->bakedScale)};
    s->relPosition = part.pose.position;
    s->relRotation = part.pose.rotation;
    btVector3 unitInertia;
    part.shape->calculateLocalInertia(1.0f, unitInertia);
    massParts.push_back(
        {part.pose.position, part.pose.rotation, ToGlm(unitInertia), ShapeVolume(shape, s->bakedScale)});
    parts.push_back(std::move(part));
  }
  const float mass = rb.mass_;
  const MassProperties massProperties = ComputeMassProperties(
      massParts, mass,
      rb.centerOfMassSet_ ? std::optional<glm::vec3>(rb.centerOfMass_ * LossyScale(t)) : std::nullopt);
  const glm::vec3 com = massProperties.centerOfMass;
  // One unturned part at the centre of mass is the body's shape itself: a
  // convex body shape is what Bullet's own continuous collision needs.
  const bool leaf = parts.size() == 1 && parts[0].pose.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                    parts[0].pose.position == com;

  // The body still points at the old shapes until it is given the new ones.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  std::vector<std::unique_ptr<btCollisionShape>> oldShapes = std::move(b.shapes);
  b.compound = std::make_unique<btCompoundShape>();
  b.shapes.clear();
  b.children.clear();
  b.childSweepRadius.clear();

  float thinnest = 0.0f;
  for (Part& p : parts) {
    if (!leaf)
      b.compound->addChildShape(btTransform(ToBt(p.pose.rotation), ToBt(p.pose.position - com)),
                                p.shape.get());
    const float half = ThinnestHalfExtent(*p.shape);
    thinnest = b.children.empty() ? half : std::min(thinnest, half);
    b.childSweepRadius.push_back(SweepRadius(half));
    b.children.push_back(p.slot->collider);
    b.shapes.push_back(std::move(p.shape));
  }
  b.usesCompound = !leaf;
  b.centerOfMass = com;
  body.setCollisionShape(leaf ? b.shapes[0].get() : static_cast<btCollisionShape*>(b.compound.get()));

  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.kinematic_) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(flags);
    // The tensor's diagonal: the body's axes stay its object's (see MassProperties).
    body.setMassProps(mass, ToBt(massProperties.diagonal));
  }
  if (b.kinematicInWorld && !rb.kinematic_) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  }
  b.kinematicInWorld = rb.kinematic_;
  ApplyGravity(b);
  body.setDamping(rb.linearDamping_, rb.angularDamping_);
  body.setCcdMotionThreshold(std::min(kMaxUnsweptTravel, 0.5f * thinnest));
  body.setCcdSweptSphereRadius(SweepRadius(thinnest));

  b.writtenPosition = t.Position();
  b.writtenRotation = t.Rotation();
  b.writtenVersion = t.WorldVersion();
  body.setCenterOfMassTransform(BodyFrame(b, b.writtenPosition, b.writtenRotation));
  body.updateInertiaTensor();
  if (rb.kinematic_) {
    world.addRigidBody(&body, kKinematicGroup, kFixedMask);
  } else {
    world.addRigidBody(&body, kDynamicGroup, kAllGroups);
  }
  // A dynamic body at rest sleeps and costs nothing until a contact, a
  // trigger, a force, a velocity or a teleport wakes it; kinematic bodies
  // are moved by game code every step and stay awake.
  if (rb.kinematic_) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setSleepingThresholds(kSleepSpeed, kSleepTurnRate);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
  b.inWorld = true;
  b.dirty = false;
}

// ============================================================================
// Poses
// ============================================================================

void WorldState::PushPoses() {
  for (auto& slot : bodies) {
    BodySlot& b = *slot;
    if (!b.inWorld) continue;
    const Transform& t = b.rigidbody->GetTransform();
    if (t.WorldVersion() == b.writtenVersion) continue;
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    b.writtenVersion = t.WorldVersion();
    if (position == b.writtenPosition && rotation == b.writtenRotation) continue;
    const btTransform frame = BodyFrame(b, position, rotation);
    if (b.rigidbody->kinematic_) {
      // Bullet derives the kinematic velocity from last step's pose to this one.
      b.body->setWorldTransform(frame);
    } else {
      b.body->setCenterOfMassTransform(frame);  // a teleport; velocity kept
      b.body->activate();
      WakeAround(*b.body);  // what rested on it must fall
    }
    world.updateSingleAabb(b.body.get());
    b.writtenPosition = position;
    b.writtenRotation = rotation;
  }
  PushOwnObjects();
}

void WorldState::PushOwnObjects() {
  for (auto& slot : colliders) {
    ColliderSlot& s = *slot;
    if (!s.object) continue;
    const Transform& t = *s.transform;
    if (t.WorldVersion() == s.pushedVersion) continue;
    const glm::vec3 position = s.collider->WorldCenter();
    const glm::quat rotation = t.Rotation();
    s.pushedVersion = t.WorldVersion();
    if (position == s.pushedPosition && rotation == s.pushedRotation) continue;
    // Sleeping bodies do not notice a solid moved into or out from under them.
    if (!s.trigger) WakeAround(*s.object);
    s.object->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
    world.updateSingleAabb(s.object.get());
    if (!s.trigger) WakeAround(*s.object);
    s.pushedPosition = position;
    s.pushedRotation = rotation;
  }
}

namespace {

// Wakes every sleeping body whose broadphase box meets the given one's.
struct WakeBodies : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kBodyTag && object->getActivationState() == ISLAND_SLEEPING)
      object->activate();
    return true;
  }
};

}  // namespace

void WorldState::WakeAround(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  WakeBodies wake;
  broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

void WorldState::SaveStepStart() {
  for (auto& b : bodies) {
    b->asleepAtStepStart = b->body->getActivationState() == ISLAND_SLEEPING;
    b->stepStart[1] = b->stepStart[0];
    b->stepStart[0] = {b->body->getWorldTransform(), b->body->getLinearVelocity(),
                       b->body->getAngularVelocity()};
  }
}

// Bullet's continuous collision only handles convex body shapes, so fast
// compound bodies get the same treatment here: a sphere inside each part is
// swept along the step's motion, and the body is put back where the first
// one met something. Its velocity is kept; the contact stops it next step.
void WorldState::ClampFastCompounds() {
  for (auto& slot : bodies) {
    BodySlot& b = *slot;
    if (!b.inWorld || !b.usesCompound || b.children.empty() || b.rigidbody->kinematic_) continue;
    btRigidBody& body = *b.body;
    const btScalar threshold = body.getCcdMotionThreshold();
    const btTransform now = body.getWorldTransform();
    const btVector3 motion = now.getOrigin() - b.stepStart[0].transform.getOrigin();
    if (threshold <= 0 || motion.length2() <= threshold * threshold) continue;

    btScalar fraction = 1.0f;
    for (size_t i = 0; i < b.children.size(); ++i) {
      const btTransform& child = b.compound->getChildTransform(static_cast<int>(i));
      const btVector3 from = (b.stepStart[0].transform * child).getOrigin();
      const btVector3 to = (now * child).getOrigin();
      btSphereShape sphere(b.childSweepRadius[i]);
      SweepCallback sweep(&body, from, to);
      world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), sweep);
      if (sweep.hasHit()) fraction = std::min(fraction, sweep.m_closestHitFraction);
    }
    if (fraction >= 1.0f) continue;
    btTransform clamped = now;
    clamped.setOrigin(b.stepStart[0].transform.getOrigin() + motion * fraction);
    body.setCenterOfMassTransform(clamped);
  }
}

void WorldState::WriteBack() {
  for (auto& slot : bodies) {
    BodySlot& b = *slot;
    if (!b.inWorld || b.rigidbody->kinematic_) continue;
    // Asleep through the whole step: not moved, and its transform is as written.
    if (b.asleepAtStepStart && b.body->getActivationState() == ISLAND_SLEEPING) continue;
    const btTransform& frame = b.body->getWorldTransform();
    const glm::quat rotation = ToGlm(frame.getRotation());
    Transform& t = b.rigidbody->GetTransform();
    t.SetPositionAndRotation(ToGlm(frame.getOrigin()) - rotation * b.centerOfMass, rotation);
    // Read back what the Transform made of it, so only game code's moves
    // differ next step.
    b.writtenPosition = t.Position();
    b.writtenRotation = t.Rotation();
    b.writtenVersion = t.WorldVersion();
  }
}

}  // namespace platform::physics_detail
