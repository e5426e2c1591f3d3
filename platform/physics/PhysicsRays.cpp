// Ray queries. Bullet's own world ray test builds a fresh traversal stack on
// the heap for every ray (in a thread-safe build, as Debian's is); the game
// casts a dozen rays a frame (wheels, camera), so the world keeps one stack
// and walks the broadphase tree itself, in the same order. Boxes, nearly every
// solid and trigger of a level, are met by the exact slab test instead of
// Bullet's iterative convex cast, which stops a millimetre short and costs far more.
#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::WorldState;

namespace {

// Where a segment enters a box: the fraction along it and the face's outward
// normal in world space. A segment that starts inside does not see the box,
// as a convex cast does not.
bool SegmentEntersBox(const btVector3& from, const btVector3& to, const btBoxShape& box,
                      const btTransform& frame, btScalar& fraction, btVector3& normal) {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btVector3 origin = frame.invXform(from);
  const btVector3 delta = (to - from) * frame.getBasis();  // the basis transposed
  btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(delta[i]) < btScalar(1e-12)) {
      if (std::fabs(origin[i]) > half[i]) return false;  // parallel and outside this slab
      continue;
    }
    btScalar near = (-half[i] - origin[i]) / delta[i], far = (half[i] - origin[i]) / delta[i];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = i;
    }
    leave = std::min(leave, far);
  }
  if (enterAxis < 0 || enter > leave || enter < btScalar(0) || enter > btScalar(1)) return false;
  btVector3 local(0, 0, 0);
  local[enterAxis] = delta[enterAxis] > btScalar(0) ? btScalar(-1) : btScalar(1);
  normal = frame.getBasis() * local;
  fraction = enter;
  return true;
}

// What Bullet's world does with each broadphase leaf a ray meets: the filter,
// then the exact test against the object's shape.
struct RayAgainstObjects : btDbvt::ICollide {
  RayAgainstObjects(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
      : from(from), to(to), result(result) {
    fromFrame.setIdentity();
    fromFrame.setOrigin(from);
    toFrame.setIdentity();
    toFrame.setOrigin(to);
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      inverseDirection[i] =
          direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
      signs[i] = inverseDirection[i] < btScalar(0);
    }
    lambdaMax = direction.dot(to - from);
  }

  void Process(const btDbvtNode* leaf) override {
    if (result.m_closestHitFraction == btScalar(0)) return;  // nothing can be closer
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(object->getBroadphaseHandle())) return;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      btScalar fraction;
      btVector3 normal;
      if (SegmentEntersBox(from, to, *static_cast<const btBoxShape*>(shape), object->getWorldTransform(),
                           fraction, normal) &&
          fraction < result.m_closestHitFraction) {
        btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
        result.addSingleResult(hit, true);
      }
      return;
    }
    btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, shape, object->getWorldTransform(), result);
  }

  // Whether the ray meets a leaf's box: what the tree walk asks of every node.
  bool Meets(const btDbvtNode& leaf) {
    btVector3 bounds[2] = {leaf.volume.Mins(), leaf.volume.Maxs()};
    btScalar nearest = 1, lambdaMin = 0;
    return btRayAabb2(from, inverseDirection, signs, bounds, nearest, lambdaMin, lambdaMax);
  }

  btVector3 from, to;
  btTransform fromFrame, toFrame;
  btVector3 inverseDirection;
  unsigned int signs[3];
  btScalar lambdaMax;
  btCollisionWorld::RayResultCallback& result;
};

void RayTest(WorldState& state, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& result) {
  RayAgainstObjects ray(from, to, result);
  const btVector3 noPadding(0, 0, 0);
  for (btDbvt& set : state.broadphase.m_sets)
    set.rayTestInternal(set.m_root, from, to, ray.inverseDirection, ray.signs, ray.lambdaMax, noPadding,
                        noPadding, state.rayStack, ray);
}

// Closest hit, remembering which part of a compound body was hit and leaving
// out one body's colliders (a car's own chassis under its wheel rays).
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, bool hitTriggers, const Rigidbody* ignore)
      : ClosestRayResultCallback(from, to), ignore(ignore) {
    m_collisionFilterGroup = physics_detail::kQueryGroup;
    m_collisionFilterMask = hitTriggers ? physics_detail::kAllGroups : physics_detail::kSolidMask;
    // Bullet's default ray test against convex shapes is off by centimetres on
    // large boxes (a level's ground) and misses very large ones outright.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    if (!ignore) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == physics_detail::kBodyTag)
      return static_cast<const BodySlot*>(object->getUserPointer())->rigidbody != ignore;
    const auto* slot = static_cast<const ColliderSlot*>(object->getUserPointer());
    return !(slot->bodySimulated && slot->body == ignore);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Only ever called with a hit closer than the best so far.
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  const Rigidbody* ignore = nullptr;
  int childIndex = -1;
};

// The far end of a ray given as Raycast's arguments; false for a ray of no length.
bool RayEnd(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& end) {
  const float length = glm::length(direction);
  if (!(maxDistance > 0.0f) || !(length > 0.0f)) return false;
  end = origin + direction * (maxDistance / length);
  return true;
}

bool ToHit(const WorldState& state, const ClosestRay& ray, float maxDistance, RaycastHit& hit) {
  if (!ray.hasHit()) return false;
  Collider* collider = state.ColliderAt(ray.m_collisionObject, ray.childIndex);
  if (!collider) return false;
  BodySlot* body = state.BodyOf(*collider);
  hit.point = ToGlm(ray.m_hitPointWorld);
  hit.normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
  hit.distance = ray.m_closestHitFraction * maxDistance;
  hit.collider = collider;
  hit.rigidbody = body ? body->rigidbody : nullptr;
  return true;
}

// Every leaf whose box meets a volume and whose object the rays would test
// (the same filter for all of them), in the order a ray's walk meets them.
struct LeavesIn : btDbvt::ICollide {
  LeavesIn(std::vector<const btDbvtNode*>& leaves, const ClosestRay& filter)
      : leaves(leaves), filter(filter) {}
  void Process(const btDbvtNode* leaf) override {
    // What RayAgainstObjects::Process would pass over for every ray, left out once here.
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (filter.needsCollision(object->getBroadphaseHandle())) leaves.push_back(leaf);
  }
  std::vector<const btDbvtNode*>& leaves;
  const ClosestRay& filter;
};

// Rays cast together, at most this many at a time.
constexpr size_t kBundleChunk = 8;

// The leaves near all the rays are found once; each ray then meets those of
// them its own walk of the tree would have (a node's box holds its
// children's), in the same order, so every answer is that of its own Raycast.
// Each ray's search state is made only when its turn comes: a chunk's worth
// of them made up front costs more to clear than the rays take to cast.
void CastBundle(WorldState& state, std::span<PhysicsWorld::BundledRay> rays, const Rigidbody* ignore) {
  btVector3 froms[kBundleChunk], tos[kBundleChunk];
  size_t index[kBundleChunk];
  size_t live = 0;
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (size_t i = 0; i < rays.size(); ++i) {
    PhysicsWorld::BundledRay& ray = rays[i];
    ray.met = false;
    glm::vec3 end;
    if (!RayEnd(ray.origin, ray.direction, ray.maxDistance, end)) continue;
    const btVector3 from = ToBt(ray.origin), to = ToBt(end);
    froms[live] = from;
    tos[live] = to;
    lo.setMin(from);
    lo.setMin(to);
    hi.setMax(from);
    hi.setMax(to);
    index[live++] = i;
  }
  if (live == 0) return;
  // A little wider than the rays, so rounding cannot leave out a leaf one of them grazes.
  const btVector3 pad(1e-3f, 1e-3f, 1e-3f);
  const btDbvtVolume around = btDbvtVolume::FromMM(lo - pad, hi + pad);
  state.bundleLeaves.clear();
  {
    const ClosestRay filter(froms[0], tos[0], false, ignore);
    LeavesIn gather(state.bundleLeaves, filter);
    for (btDbvt& set : state.broadphase.m_sets)
      set.collideTVNoStackAlloc(set.m_root, around, state.rayStack, gather);
  }
  for (size_t k = 0; k < live; ++k) {
    ClosestRay closest(froms[k], tos[k], false, ignore);
    RayAgainstObjects walk(froms[k], tos[k], closest);
    for (const btDbvtNode* leaf : state.bundleLeaves)
      if (walk.Meets(*leaf)) walk.Process(leaf);
    PhysicsWorld::BundledRay& ray = rays[index[k]];
    ray.met = ToHit(state, closest, ray.maxDistance, ray.hit);
  }
}

// Every trigger volume a ray passes, straight into the caller's list: Bullet's
// own all-hits callback would grow arrays of its own on every call.
struct EveryTriggerHit : btCollisionWorld::RayResultCallback {
  EveryTriggerHit(const WorldState& state, std::vector<Collider*>& found) : state(state), found(found) {
    m_collisionFilterGroup = physics_detail::kQueryGroup;
    m_collisionFilterMask = physics_detail::kTriggerGroup;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool) override {
    m_collisionObject = result.m_collisionObject;
    Collider* c = state.ColliderAt(result.m_collisionObject, -1);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return m_closestHitFraction;  // keep looking along the whole ray
  }
  const WorldState& state;
  std::vector<Collider*>& found;
};

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, bool hitTriggers, const Rigidbody* ignore) {
  glm::vec3 end;
  if (!RayEnd(origin, direction, maxDistance, end)) return false;
  // Poses are those of the last step (moved transforms count from the next
  // one), but colliders enabled or disabled since then are already in or out.
  if (state_->topologyDirty) state_->SyncTopology();
  ClosestRay ray(ToBt(origin), ToBt(end), hitTriggers, ignore);
  RayTest(*state_, ToBt(origin), ToBt(end), ray);
  return ToHit(*state_, ray, maxDistance, hit);
}

void PhysicsWorld::RaycastBundle(std::span<BundledRay> rays, const Rigidbody* ignore) {
  if (state_->topologyDirty) state_->SyncTopology();
  for (size_t first = 0; first < rays.size(); first += kBundleChunk)
    CastBundle(*state_, rays.subspan(first, std::min(kBundleChunk, rays.size() - first)), ignore);
}

void PhysicsWorld::TriggersAlong(const glm::vec3& from, const glm::vec3& to, std::vector<Collider*>& found) {
  if (glm::distance(from, to) < 1e-4f) return;
  if (state_->topologyDirty) state_->SyncTopology();
  // A ray does not see the volume it starts in, so the segment is cast both
  // ways: each direction sees the volume the other one starts in.
  for (int way = 0; way < 2; ++way) {
    const btVector3 a = ToBt(way == 0 ? from : to), b = ToBt(way == 0 ? to : from);
    EveryTriggerHit ray(*state_, found);
    ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    RayTest(*state_, a, b, ray);
  }
}

}  // namespace platform
