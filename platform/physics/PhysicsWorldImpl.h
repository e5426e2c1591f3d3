#pragma once

#include <map>
#include <span>
#include <unordered_map>

// Bullet-side state of the physics world. Included only by the .cpp files in
// platform/physics/: nothing outside this folder sees a Bullet type.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
class Engine;
class Transform;
}  // namespace platform

namespace platform::physics_detail {

// Broadphase groups. Triggers pair with nothing: their overlaps come from a
// contact test per trigger, and queries reach them through kQueryGroup.
// Static and kinematic objects skip each other (neither would respond).
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = 1 << 6;
constexpr int kQueryGroup = 1 << 7;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
constexpr int kFixedMask = kAllGroups ^ (kStaticGroup | kKinematicGroup);
constexpr int kSolidMask = kAllGroups ^ kTriggerGroup;

// Surfaces this close (metres) count as touching: resting contacts settle
// within a fraction of a millimetre of zero, either side.
constexpr float kTouchSlop = 1e-3f;
// A contact between two objects that ends and comes back within this many
// seconds is the same contact: a scrape along a parked car, or a car nudged
// back into it, breaks and remakes its touch every few steps.
constexpr double kContactGrace = 0.15;
// Per-object friction; Bullet multiplies the two sides' values.
constexpr float kFriction = 0.6f;

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::vec3 ToGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Each Bullet object's user index says what its user pointer is.
enum SlotTag : int { kColliderTag = 1, kBodyTag = 2 };

// The world's record of one enabled Collider.
struct ColliderSlot {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, asked after every step
  uint64_t enabledOrder = 0;             // when it joined the world: triggers report in this order
  // As resolved at the last sync.
  Rigidbody* body = nullptr;   // nearest Rigidbody; cleared when that body leaves the world
  bool bodySimulated = false;  // whether `body` was in the world then
  bool trigger = false;
  bool inBody = false;         // the shape is part of `body`'s
  bool dirty = true;           // shape or attachment to be rebuilt
  glm::vec3 bakedScale{0.0f};  // transform scale the shape was built at
  // Own collision object, for static colliders and triggers.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  glm::vec3 pushedPosition{0.0f};
  glm::quat pushedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t pushedVersion = ~uint64_t{0};  // the transform's WorldVersion when pushed
  // Pose in the body object's frame when inBody, to notice moved children.
  glm::vec3 relPosition{0.0f};
  glm::quat relRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The world's record of one enabled Rigidbody.
struct BodySlot {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;              // empty until colliders join
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // leaves, in child order
  std::vector<Collider*> children;                        // by compound child index
  std::vector<float> childSweepRadius;                    // metres, for fast compounds
  std::unique_ptr<btRigidBody> body;
  glm::vec3 centerOfMass{0.0f};  // offset in the object's frame (unscaled), metres
  bool inWorld = false;
  bool dirty = true;
  bool kinematicInWorld = false;
  bool usesCompound = true;
  bool asleepAtStepStart = false;
  glm::vec3 writtenPosition{0.0f};  // the object's world pose as last read or written
  glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t writtenVersion = ~uint64_t{0};  // and the transform's WorldVersion then
  // Motion at the start of this step ([0]) and of the one before ([1]): a
  // predictive contact may have slowed a fast body a step before it touched.
  struct Motion {
    btTransform transform = btTransform::getIdentity();
    btVector3 linear{0, 0, 0};
    btVector3 angular{0, 0, 0};
  };
  Motion stepStart[2];
};

// Bullet's solver with room in its working lists from the start: they grow
// to the most contacts a step has had, and a drive that touches more than
// ever before would grow them in the middle of a frame.
class ContactSolver : public btSequentialImpulseConstraintSolver {
 public:
  ContactSolver() {
    constexpr int kBodies = 64, kContacts = 128;
    m_tmpSolverBodyPool.reserve(kBodies);
    m_tmpSolverContactConstraintPool.reserve(kContacts);
    m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
    m_orderTmpConstraintPool.reserve(kContacts);
    m_orderFrictionConstraintPool.reserve(2 * kContacts);
  }
};

// Bullet's world, able to tell its predictive contacts (made for fast
// bodies ahead of what they are about to hit) from real ones.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  bool IsPredictive(const btPersistentManifold* manifold) const {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
      if (m_predictiveManifolds[i] == manifold) return true;
    return false;
  }
};

struct PairHash {
  size_t operator()(const std::pair<const void*, const void*>& p) const {
    const auto a = reinterpret_cast<uintptr_t>(p.first);
    const auto b = reinterpret_cast<uintptr_t>(p.second);
    return std::hash<uintptr_t>()(a * 31u + b);
  }
};

// Pairs of colliders in the order they were found, with a quick membership
// test. `first`/`second` keep their roles (trigger, other) for triggers; for
// contacts the key is order-free. The keys are a sorted array rather than a
// hash set: a set rebuilt every step then keeps its memory instead of
// allocating a node per pair.
class PairSet {
 public:
  struct Pair {
    Collider* first;
    Collider* second;
  };
  void Add(Collider* first, Collider* second);
  bool Contains(const Collider* first, const Collider* second) const;
  // Drops the pairs that involve `c`, appending them to `removed` when given.
  void RemoveInvolving(const Collider* c, std::vector<Pair>* removed);
  const std::vector<Pair>& Pairs() const { return pairs_; }
  void SetOrderFree(bool orderFree) { orderFree_ = orderFree; }
  void Reserve(size_t pairs) {
    pairs_.reserve(pairs);
    keys_.reserve(pairs);
  }
  // Empties the set, keeping its memory for the next step.
  void Clear() {
    pairs_.clear();
    keys_.clear();
  }
  void Swap(PairSet& other) {
    pairs_.swap(other.pairs_);
    keys_.swap(other.keys_);
    std::swap(orderFree_, other.orderFree_);
  }

 private:
  using Key = std::pair<const void*, const void*>;
  Key KeyOf(const Collider* a, const Collider* b) const;
  std::vector<Pair> pairs_;
  std::vector<Key> keys_;  // sorted
  bool orderFree_ = false;
};

// Two objects in touch, or that were within the grace: how collision starts
// are told once per pair of objects, whatever number of colliders each has.
struct ObjectContact {
  Ref<Object> first, second;  // to notice an object destroyed and another made at its address
  double lastTouch = 0.0;     // world clock, seconds
};

// A collision start, as seen from `self`.
struct CollisionStart {
  Ref<Collider> self;
  Ref<Collider> other;
  Collider* rawSelf = nullptr;
  Collider* rawOther = nullptr;
  std::vector<ContactPoint> contacts;
  glm::vec3 relativeVelocity{0.0f};
};

// Shape building (PhysicsShapes.cpp).
// A Bullet shape for `shape` at the transform's scale (absolute values).
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale);
// Cubic metres of `shape` at `scale`; weights the mass of compound parts.
float ShapeVolume(const ColliderShape& shape, const glm::vec3& scale);
// Half the thinnest extent of a built shape, metres.
float ThinnestHalfExtent(const btCollisionShape& shape);
// Product of the local scales up the hierarchy (shear ignored).
glm::vec3 LossyScale(const Transform& t);

// Everything the world owns. Members are split over PhysicsWorld.cpp
// (registration, queries), PhysicsSync.cpp (Transforms <-> Bullet) and
// PhysicsEvents.cpp (triggers and collisions).
struct WorldState {
  // Bullet's pools, which it writes through when made, are sized for
  // thousands of touching pairs (over 4 MB); a level has a few dozen, and
  // Bullet takes more from the heap once a pool is used up.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  WorldState();
  ~WorldState();
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;

  // --- registration, from the components' hooks ---
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ColliderChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodyChanged(Rigidbody& rb);

  // --- sync ---
  void Step(float dt);
  // Brings Bullet's set of objects and shapes in line with the components.
  void SyncTopology();
  // Which body each collider moves with; `hierarchyMoved` when objects may
  // have been reparented, rescaled, or given or rid of components since.
  void ResolveAttachments(bool hierarchyMoved);
  void NoticeMovedChildren();
  void RebuildBody(BodySlot& b);
  void CreateOwnObject(ColliderSlot& s);
  void DropOwnObject(ColliderSlot& s);
  // Teleports what game code moved; kinematic bodies follow their transform.
  void PushPoses();
  void PushOwnObjects();
  void SaveStepStart();
  void ClampFastCompounds();
  void WriteBack();
  btTransform BodyFrame(const BodySlot& b, const glm::vec3& position, const glm::quat& rotation) const;
  void ApplyGravity(BodySlot& b);
  // Wakes the sleeping bodies near `object` (it is moving, or going).
  void WakeAround(const btCollisionObject& object);

  // --- events ---
  // Contacts of one pair of colliders found in a step, as seen from `a`.
  struct FoundContact {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::vector<ContactPoint> contacts;
  };
  // A trigger and an object near it whose overlap is to be tested.
  struct TriggerCandidate {
    ColliderSlot* trigger;
    const btCollisionObject* object;
    size_t found;  // the order it was found in, to keep among equals
  };
  // Fills the first stepStartCount of stepStarts.
  void FindCollisionStarts();
  // The next kept start to fill, its contacts' room kept from earlier steps.
  CollisionStart& NextStart();
  void FindTriggerChanges(std::vector<PairSet::Pair>& exits, std::vector<PairSet::Pair>& enters);
  void Dispatch(const std::vector<PairSet::Pair>& exits, const std::vector<PairSet::Pair>& enters,
                std::span<const CollisionStart> starts);
  // Ends every pair `c` is in, calling the exit hooks (it is leaving the world).
  void EndPairsOf(Collider& c);
  void NotifyTrigger(Ref<Collider> trigger, Ref<Collider> other, bool enter, bool onlyWhileCurrent);

  // --- lookups ---
  ColliderSlot* SlotOf(const Collider& c) const { return c.slot_; }
  // The collider behind a Bullet object (child index for compound bodies).
  Collider* ColliderAt(const btCollisionObject* object, int childIndex) const;
  // The simulated body a collider moves with, or nullptr.
  BodySlot* BodyOf(const Collider& c) const;
  // The object a collider's contacts count for: its body's, else its own.
  Object& ContactOwner(const Collider& c) const;
  double Untouched(const ObjectContact& c) const;
  // Velocity of the collider's body at `point` at the start of this step
  // (stepsBack 0) or the one before (1); zero for static colliders.
  glm::vec3 StepStartVelocityAt(const Collider& c, const glm::vec3& point, int stepsBack) const;

  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  ContactSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  uint64_t steps = 0;
  double clock = 0.0;                                    // seconds of simulated time
  double lastStep = 0.0;                                 // seconds the last step lasted
  std::vector<std::unique_ptr<ColliderSlot>> colliders;  // in the order they were enabled
  // Slots of colliders that left, emptied, for the next to join (a checkpoint
  // switched on as the last one goes off); a few, not a whole scene's.
  static constexpr size_t kSpareColliderSlots = 64;
  std::vector<std::unique_ptr<ColliderSlot>> spareColliderSlots;
  uint64_t collidersEnabled = 0;  // numbers ColliderSlot::enabledOrder
  std::vector<std::unique_ptr<BodySlot>> bodies;
  bool topologyDirty = true;
  // The engine stepping this world, and its hierarchy version when the
  // colliders' bodies were last resolved: no reparent or rescale since, and
  // nothing joined or left, means the attachments still hold.
  const Engine* engine = nullptr;
  uint64_t resolvedHierarchy = 0;
  PairSet triggerPairs;   // (trigger, other) overlapping after the last step
  PairSet touchingPairs;  // solid pairs in contact after the last step
  // Working sets of the event search, kept between steps so that a steady
  // step allocates nothing.
  PairSet nextTriggerPairs;
  PairSet nextTouchingPairs;
  std::vector<FoundContact> foundContacts;  // the first foundContactCount are this step's
  size_t foundContactCount = 0;
  std::vector<std::pair<std::pair<const void*, const void*>, size_t>> foundContactIndex;  // sorted
  std::vector<TriggerCandidate> triggerCandidates;
  std::vector<const btCollisionObject*> nearbySolids;
  std::vector<ColliderSlot*> nearbyTriggers;
  std::vector<PairSet::Pair> stepExits, stepEnters;  // this step's trigger changes
  // This step's collision starts, the first stepStartCount of them, and the
  // collision told to the hooks: kept, with their contact lists' room, so a
  // step where things meet allocates only when more meet than ever before.
  std::vector<CollisionStart> stepStarts;
  size_t stepStartCount = 0;
  // The trigger pairs a collider leaving ends, as handles taken before any
  // exit hook runs (one may destroy either collider, or switch off more, whose
  // pairs go after these in the same kept list): picking up a coin allocates
  // nothing.
  std::vector<PairSet::Pair> endedScratch;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> endedPairs;
  Collision toldCollision;
  // Entries of objectContacts that ended, kept for the next pair to touch.
  std::vector<std::unordered_map<std::pair<const void*, const void*>, ObjectContact, PairHash>::node_type>
      spareObjectContacts;
  // The ray queries' walks of the broadphase tree (PhysicsRays.cpp).
  btAlignedObjectArray<const btDbvtNode*> rayStack;
  std::vector<const btDbvtNode*> bundleLeaves;  // the leaves near a bundle of rays
  // Object pairs that touched within the last kContactGrace seconds, by the
  // order-free pair of their objects (a collider's body's object, or its own).
  std::unordered_map<std::pair<const void*, const void*>, ObjectContact, PairHash> objectContacts;
  // How many colliders of a body overlap a trigger. The body's own object
  // hears one enter when the first goes in and one exit when the last leaves:
  // a car with a body and a mast collider enters a parking bay once. Sorted
  // by (trigger, body), and kept rather than a map's node per overlap.
  struct BodyOverlap {
    const Collider* trigger = nullptr;
    const Rigidbody* body = nullptr;
    int colliders = 0;
    bool SameAs(const BodyOverlap& o) const { return trigger == o.trigger && body == o.body; }
    bool operator<(const BodyOverlap& o) const {
      return std::less<>()(trigger, o.trigger) || (trigger == o.trigger && std::less<>()(body, o.body));
    }
  };
  std::vector<BodyOverlap> bodyOverlaps;
  // The trigger events of a step, as handles (hooks may destroy either side).
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exitEvents, enterEvents;
  // Who hears a contact or trigger event: lists kept between steps, one per
  // depth of hooks that end pairs at once (a hook destroying a collider).
  std::vector<std::unique_ptr<std::vector<Ref<Component>>>> receiverLists;
  size_t receiverListsInUse = 0;
  struct ReceiverList {
    explicit ReceiverList(WorldState& state);
    ~ReceiverList() { --state.receiverListsInUse; }
    ReceiverList(const ReceiverList&) = delete;
    ReceiverList& operator=(const ReceiverList&) = delete;
    WorldState& state;
    std::vector<Ref<Component>>& list;
  };
};

}  // namespace platform::physics_detail
