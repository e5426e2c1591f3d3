// Ray queries through the broadphase. Bullet's own world ray test builds a
// fresh traversal stack on the heap for every ray (in a thread-safe build, as
// Debian's is); the game casts a dozen rays a frame (wheels, camera), so the
// world keeps one stack and walks the tree itself. Boxes, nearly every solid
// and trigger of a level, are met by the exact slab test instead of Bullet's
// iterative convex cast, which stops a millimetre short and costs far more.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics_detail {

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
      inverseDirection[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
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
    btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, object->getCollisionShape(),
                                    object->getWorldTransform(), result);
  }

  btVector3 from, to;
  btTransform fromFrame, toFrame;
  btVector3 inverseDirection;
  unsigned int signs[3];
  btScalar lambdaMax;
  btCollisionWorld::RayResultCallback& result;
};

}  // namespace

void WorldState::RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result) {
  RayAgainstObjects ray(from, to, result);
  const btVector3 noPadding(0, 0, 0);
  for (btDbvt& set : broadphase.m_sets)
    set.rayTestInternal(set.m_root, from, to, ray.inverseDirection, ray.signs, ray.lambdaMax, noPadding,
                        noPadding, rayStack, ray);
}

}  // namespace platform::physics_detail
