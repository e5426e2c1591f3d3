// Trigger overlaps and collision starts: found after the step, then handed to
// the components. Hooks may enable, disable, move or destroy anything, so
// every call is guarded by handles and by "is this pair still current".
#include <algorithm>
#include <unordered_map>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics_detail {

// ============================================================================
// Pair sets
// ============================================================================

PairSet::Key PairSet::KeyOf(const Collider* a, const Collider* b) const {
  if (orderFree_ && std::less<const Collider*>()(b, a)) std::swap(a, b);
  return {a, b};
}

void PairSet::Add(Collider* first, Collider* second) {
  const Key key = KeyOf(first, second);
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (at != keys_.end() && *at == key) return;
  keys_.insert(at, key);
  pairs_.push_back({first, second});
}

bool PairSet::Contains(const Collider* first, const Collider* second) const {
  return std::binary_search(keys_.begin(), keys_.end(), KeyOf(first, second));
}

// In place, so the set keeps the room it has grown to.
void PairSet::RemoveInvolving(const Collider* c, std::vector<Pair>* removed) {
  const auto involves = [c](const Pair& p) { return p.first == c || p.second == c; };
  if (std::none_of(pairs_.begin(), pairs_.end(), involves)) return;
  if (removed)
    for (const Pair& p : pairs_)
      if (involves(p)) removed->push_back(p);
  std::erase_if(pairs_, involves);
  std::erase_if(keys_, [c](const Key& k) { return k.first == c || k.second == c; });
}

namespace {

// Who hears about a collider's contacts: the components on its object, and
// those on its body's object when the collider sits lower down (a bumper
// under the car's root), unless the caller leaves the body out. Handles,
// because hooks may destroy either.
void ListReceivers(const Collider& c, bool includeBody, std::vector<Ref<Component>>& receivers) {
  receivers.clear();
  Object& own = c.GetObject();
  for (const auto& component : own.Components()) receivers.emplace_back(component.get());
  if (Rigidbody* rb = c.AttachedRigidbody(); includeBody && rb && &rb->GetObject() != &own)
    for (const auto& component : rb->GetObject().Components()) receivers.emplace_back(component.get());
}

// Solid objects whose broadphase boxes meet a moving trigger's box.
struct SolidsAround : btBroadphaseAabbCallback {
  SolidsAround(const btCollisionObject* trigger, std::vector<const btCollisionObject*>& objects)
      : trigger(trigger), objects(objects) {
    objects.clear();
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (proxy->m_clientObject != trigger && (proxy->m_collisionFilterGroup & kSolidMask))
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  const btCollisionObject* trigger;
  std::vector<const btCollisionObject*>& objects;
};

// Triggers that stand still (on no simulated body) whose broadphase boxes meet a body's box.
struct StillTriggersAround : btBroadphaseAabbCallback {
  explicit StillTriggersAround(std::vector<ColliderSlot*>& triggers) : triggers(triggers) {
    triggers.clear();
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (!(proxy->m_collisionFilterGroup & kTriggerGroup)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() != kColliderTag) return true;
    auto* slot = static_cast<ColliderSlot*>(object->getUserPointer());
    if (!slot->bodySimulated) triggers.push_back(slot);
    return true;
  }
  std::vector<ColliderSlot*>& triggers;
};

// Whether two convex shapes meet. Distance between their cores (GJK) is all
// an overlap needs; penetration depth (EPA) would cost several times more.
bool Overlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
             const btTransform& poseB) {
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
  if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result))
    return true;  // cores overlap, or GJK gave up on shapes just touching
  return result.distance - a.getMargin() - b.getMargin() <= kTouchSlop;
}

}  // namespace

// ============================================================================
// Finding
// ============================================================================

// Seconds since the contact ended: the first step that did not find it.
double WorldState::Untouched(const ObjectContact& c) const { return clock - c.lastTouch - lastStep; }

Object& WorldState::ContactOwner(const Collider& c) const {
  const ColliderSlot* slot = SlotOf(c);
  if (slot && slot->body) return slot->body->GetObject();
  return c.GetObject();
}

CollisionStart& WorldState::NextStart() {
  if (stepStartCount == stepStarts.size()) stepStarts.emplace_back();
  return stepStarts[stepStartCount++];
}

void WorldState::FindCollisionStarts() {
  stepStartCount = 0;
  foundContactCount = 0;
  foundContactIndex.clear();

  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    if (world.IsPredictive(manifold)) continue;
    const btTransform& poseA = manifold->getBody0()->getWorldTransform();
    const btTransform& poseB = manifold->getBody1()->getWorldTransform();
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      // Bullet found the point before the step moved the bodies, and the
      // solver acted on that; the game wants to know where the surfaces are
      // now. Either says "touching": a pushed body is touched at the start
      // of each step and a few millimetres clear at its end.
      const btVector3 onA = poseA * point.m_localPointA;
      const btVector3 onB = poseB * point.m_localPointB;
      const btScalar distance = (onA - onB).dot(point.m_normalWorldOnB);
      const btScalar nearest = std::min(distance, point.getDistance());
      if (nearest > kTouchSlop) continue;
      Collider* a = ColliderAt(manifold->getBody0(), point.m_index0);
      Collider* b = ColliderAt(manifold->getBody1(), point.m_index1);
      if (!a || !b || a == b) continue;
      const auto key = std::less<Collider*>()(a, b) ? std::make_pair<const void*, const void*>(a, b)
                                                    : std::make_pair<const void*, const void*>(b, a);
      auto at = std::lower_bound(foundContactIndex.begin(), foundContactIndex.end(), key,
                                 [](const auto& entry, const auto& k) { return entry.first < k; });
      if (at == foundContactIndex.end() || at->first != key) {
        at = foundContactIndex.insert(at, {key, foundContactCount});
        if (foundContactCount == foundContacts.size()) foundContacts.emplace_back();
        FoundContact& fresh = foundContacts[foundContactCount++];
        fresh.a = a;
        fresh.b = b;
        fresh.contacts.clear();
      }
      FoundContact& f = foundContacts[at->second];
      // Bullet's normal points from body1 toward body0.
      glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
      if (f.a != a) normal = -normal;
      f.contacts.push_back({ToGlm((onA + onB) * 0.5f), normal, distance});
    }
  }

  PairSet& next = nextTouchingPairs;
  next.Clear();
  next.SetOrderFree(true);
  for (size_t i = 0; i < foundContactCount; ++i) {
    const FoundContact& f = foundContacts[i];
    next.Add(f.a, f.b);
    // One start per pair of objects: a second collider of the same body
    // touching, or the same two touching again within the grace, goes on
    // with the contact that is already told.
    Object* first = &ContactOwner(*f.a);
    Object* second = &ContactOwner(*f.b);
    if (first == second) continue;
    if (std::less<Object*>()(second, first)) std::swap(first, second);
    const auto key = std::make_pair<const void*, const void*>(first, second);
    auto record = objectContacts.find(key);
    const bool fresh = record == objectContacts.end();
    if (fresh) {
      if (spareObjectContacts.empty()) {
        record = objectContacts.try_emplace(key).first;
      } else {
        auto node = std::move(spareObjectContacts.back());
        spareObjectContacts.pop_back();
        node.key() = key;
        node.mapped() = ObjectContact{};
        record = objectContacts.insert(std::move(node)).position;
      }
    }
    ObjectContact& contact = record->second;
    const bool sameObjects = contact.first.Get() == first && contact.second.Get() == second;
    const bool goesOn = !fresh && sameObjects && Untouched(contact) <= kContactGrace + 1e-9;
    contact = {first, second, clock};
    if (goesOn) continue;

    glm::vec3 centre(0.0f);
    for (const ContactPoint& c : f.contacts) centre += c.point;
    centre /= static_cast<float>(f.contacts.size());
    // The faster closing of the last two steps: a predictive contact may
    // already have slowed the bodies in the step before they touched.
    const glm::vec3 normal = f.contacts[0].normal;  // from b toward a
    glm::vec3 bMinusA(0.0f);
    for (int back = 0; back < 2; ++back) {
      const glm::vec3 v = StepStartVelocityAt(*f.b, centre, back) - StepStartVelocityAt(*f.a, centre, back);
      if (back == 0 || glm::dot(v, normal) > glm::dot(bMinusA, normal)) bMinusA = v;
    }

    for (const bool seenByA : {true, false}) {
      CollisionStart& start = NextStart();
      start.self = seenByA ? f.a : f.b;
      start.other = seenByA ? f.b : f.a;
      start.rawSelf = seenByA ? f.a : f.b;
      start.rawOther = seenByA ? f.b : f.a;
      start.contacts.assign(f.contacts.begin(), f.contacts.end());
      if (!seenByA)
        for (ContactPoint& c : start.contacts) c.normal = -c.normal;
      start.relativeVelocity = seenByA ? bMinusA : -bMinusA;
    }
  }
  touchingPairs.Swap(next);
  for (auto it = objectContacts.begin(); it != objectContacts.end();) {
    const ObjectContact& c = it->second;
    const bool over = Untouched(c) > kContactGrace + 1e-9 || !c.first || !c.second;
    if (!over) {
      ++it;
      continue;
    }
    const auto ended = it++;
    spareObjectContacts.push_back(objectContacts.extract(ended));
  }
}

void WorldState::FindTriggerChanges(std::vector<PairSet::Pair>& exits, std::vector<PairSet::Pair>& enters) {
  // Something has to move for an overlap to mean anything, so the search
  // starts from what moves: each trigger riding on a body looks for solids
  // around it, and each body looks for the still triggers around it. A level
  // strewn with thousands of coins then costs what the vehicle is near, not
  // one search per coin that each meets every neighbouring coin.
  std::vector<TriggerCandidate>& candidates = triggerCandidates;
  candidates.clear();
  for (auto& slot : colliders) {
    ColliderSlot& s = *slot;
    if (!s.object || !s.trigger || !s.bodySimulated) continue;
    btVector3 lo, hi;
    s.object->getCollisionShape()->getAabb(s.object->getWorldTransform(), lo, hi);
    SolidsAround solids(s.object.get(), nearbySolids);
    broadphase.aabbTest(lo, hi, solids);
    for (const btCollisionObject* object : nearbySolids)
      candidates.push_back({&s, object, candidates.size()});
  }
  for (auto& slot : bodies) {
    if (!slot->inWorld) continue;
    const btBroadphaseProxy* proxy = slot->body->getBroadphaseHandle();
    if (!proxy) continue;
    StillTriggersAround triggers(nearbyTriggers);
    broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, triggers);
    for (ColliderSlot* trigger : nearbyTriggers)
      candidates.push_back({trigger, slot->body.get(), candidates.size()});
  }
  // Hooks hear about triggers in the order they were enabled, whichever side
  // found them (a stable order: std::stable_sort would allocate every step).
  std::sort(candidates.begin(), candidates.end(), [](const TriggerCandidate& a, const TriggerCandidate& b) {
    if (a.trigger->enabledOrder != b.trigger->enabledOrder)
      return a.trigger->enabledOrder < b.trigger->enabledOrder;
    return a.found < b.found;
  });

  PairSet& next = nextTriggerPairs;
  next.Clear();
  for (const TriggerCandidate& candidate : candidates) {
    ColliderSlot& s = *candidate.trigger;
    const btCollisionObject& trigger = *s.object;
    const btCollisionObject* object = candidate.object;
    const auto& triggerShape = static_cast<const btConvexShape&>(*trigger.getCollisionShape());
    btVector3 lo, hi;
    triggerShape.getAabb(trigger.getWorldTransform(), lo, hi);
    Rigidbody* triggerBody = s.bodySimulated ? s.body : nullptr;
    const Rigidbody* otherBody = object->getUserIndex() == kBodyTag
                                     ? static_cast<const BodySlot*>(object->getUserPointer())->rigidbody
                                     : nullptr;
    // A body's own sensors do not report the body.
    if ((!triggerBody && !otherBody) || triggerBody == otherBody) continue;
    const btCollisionShape& shape = *object->getCollisionShape();
    const btTransform& pose = object->getWorldTransform();
    if (shape.isCompound()) {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btTransform childPose = pose * compound.getChildTransform(i);
        const auto& child = static_cast<const btConvexShape&>(*compound.getChildShape(i));
        btVector3 childLo, childHi;
        child.getAabb(childPose, childLo, childHi);
        if (TestAabbAgainstAabb2(lo, hi, childLo, childHi) &&
            Overlap(triggerShape, trigger.getWorldTransform(), child, childPose))
          if (Collider* other = ColliderAt(object, i)) next.Add(s.collider, other);
      }
    } else if (shape.isConvex() && Overlap(triggerShape, trigger.getWorldTransform(),
                                           static_cast<const btConvexShape&>(shape), pose)) {
      if (Collider* other = ColliderAt(object, -1)) next.Add(s.collider, other);
    }
  }
  for (const PairSet::Pair& p : triggerPairs.Pairs())
    if (!next.Contains(p.first, p.second)) exits.push_back(p);
  for (const PairSet::Pair& p : next.Pairs())
    if (!triggerPairs.Contains(p.first, p.second)) enters.push_back(p);
  triggerPairs.Swap(next);
  // A body a trigger comes over or leaves is woken: the trigger's hooks may
  // well push it, and it should answer at once.
  for (const auto* changed : {&exits, &enters})
    for (const PairSet::Pair& p : *changed)
      for (const Collider* c : {p.first, p.second})
        if (BodySlot* b = BodyOf(*c)) b->body->activate();
}

// ============================================================================
// Telling the components
// ============================================================================

void WorldState::Dispatch(const std::vector<PairSet::Pair>& exits, const std::vector<PairSet::Pair>& enters,
                          std::span<const CollisionStart> starts) {
  // Handles first: a hook may make any raw pointer here stale.
  exitEvents.clear();
  enterEvents.clear();
  for (const auto& p : exits) exitEvents.emplace_back(p.first, p.second);
  for (const auto& p : enters) enterEvents.emplace_back(p.first, p.second);

  for (const auto& [trigger, other] : exitEvents) NotifyTrigger(trigger, other, false, false);
  for (const auto& [trigger, other] : enterEvents) NotifyTrigger(trigger, other, true, true);

  for (const CollisionStart& start : starts) {
    Collider* self = start.self.Get();
    Collider* other = start.other.Get();
    if (!self || !other) continue;
    Collision& collision = toldCollision;
    collision.collider = other;
    collision.object = &other->GetObject();
    const BodySlot* otherBody = BodyOf(*other);
    collision.rigidbody = otherBody ? otherBody->rigidbody : nullptr;
    collision.contacts.assign(start.contacts.begin(), start.contacts.end());
    collision.relativeVelocity = start.relativeVelocity;
    ReceiverList receivers(*this);
    ListReceivers(*self, true, receivers.list);
    for (Ref<Component>& ref : receivers.list) {
      Component* receiver = ref.Get();
      if (!receiver || !receiver->IsActiveAndEnabled()) continue;
      if (!start.self.Get() || !start.other.Get()) break;
      if (!touchingPairs.Contains(start.rawSelf, start.rawOther)) break;  // ended by a hook
      receiver->OnCollisionEnter(collision);
    }
  }
}

// The trigger's side hears about the other collider and the other side
// about the trigger. Enters are only delivered while the pair still stands,
// so a hook that switches one side off does not get an enter after its exit.
void WorldState::NotifyTrigger(Ref<Collider> trigger, Ref<Collider> other, bool enter,
                               bool onlyWhileCurrent) {
  const Collider* rawTrigger = trigger.Get();
  const Collider* rawOther = other.Get();
  if (!rawTrigger || !rawOther) return;

  // The other collider's body object hears only the first enter and the last
  // exit of that body's colliders.
  bool tellBody = true;
  if (const Rigidbody* rb = rawOther->AttachedRigidbody(); rb && &rb->GetObject() != &rawOther->GetObject()) {
    const BodyOverlap key{rawTrigger, rb};
    auto it = std::lower_bound(bodyOverlaps.begin(), bodyOverlaps.end(), key);
    const bool found = it != bodyOverlaps.end() && it->SameAs(key);
    if (enter) {
      if (!found) it = bodyOverlaps.insert(it, key);
      tellBody = ++it->colliders == 1;
    } else if (found) {
      tellBody = --it->colliders == 0;
      if (it->colliders == 0) bodyOverlaps.erase(it);
    }
  }

  ReceiverList receivers(*this);
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? trigger.Get() : other.Get();
    if (!self) return;
    ListReceivers(*self, side == 0 || tellBody, receivers.list);
    for (Ref<Component>& ref : receivers.list) {
      Component* receiver = ref.Get();
      if (!receiver || !receiver->IsActiveAndEnabled()) continue;
      Collider* t = trigger.Get();
      Collider* o = other.Get();
      if (!t || !o) return;
      if (onlyWhileCurrent && !triggerPairs.Contains(rawTrigger, rawOther)) return;
      Collider& argument = side == 0 ? *o : *t;
      if (enter) {
        receiver->OnTriggerEnter(argument);
      } else {
        receiver->OnTriggerExit(argument);
      }
    }
  }
}

void WorldState::EndPairsOf(Collider& c) {
  touchingPairs.RemoveInvolving(&c, nullptr);
  endedScratch.clear();
  triggerPairs.RemoveInvolving(&c, &endedScratch);
  const size_t from = endedPairs.size();
  for (const PairSet::Pair& p : endedScratch) endedPairs.emplace_back(p.first, p.second);
  struct Trim {
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& ended;
    size_t from;
    ~Trim() { ended.resize(from); }
  } trim{endedPairs, from};
  for (size_t i = from, end = endedPairs.size(); i < end; ++i)
    NotifyTrigger(endedPairs[i].first, endedPairs[i].second, false, false);
}

}  // namespace platform::physics_detail
