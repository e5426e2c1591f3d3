/*
 * Checks the positions, directions and scales that transforms report when they hang under one
 * another. Each test builds a small parent chain, changes one link and compares world or local
 * values with ones worked out by hand. World values are cached, so several tests read a transform
 * first, change something above it and read again, which would expose a stale result. No frame is
 * run: changes have to show at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"

using platform::Engine;
using platform::Object;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Turns +z to +x and +x to -z, so the expected vectors can be worked out by swapping components.
const glm::quat kQuarterTurnLeft = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

TEST(Transform, ChildWorldPoseFollowsItsParentChain) {
  Engine engine;
  Object& truck = engine.CreateObject("truck");
  Object& mast = engine.CreateObject("mast", &truck.GetTransform());
  Object& forks = engine.CreateObject("forks", &mast.GetTransform());
  mast.GetTransform().SetLocalPosition({0, 1, 2});
  forks.GetTransform().SetLocalPosition({0, 0.5f, 0});
  ExpectNear(forks.GetTransform().Position(), {0, 1.5f, 2});

  // Moving and turning the root after the child was read must show up below.
  truck.GetTransform().SetLocalPositionAndRotation({10, 0, 0}, kQuarterTurnLeft);
  // The forks' offset from the truck, (0, 1.5, 2), turns to (2, 1.5, 0), and the truck's 10 on x
  // makes 12.
  ExpectNear(forks.GetTransform().Position(), {12, 1.5f, 0});
  ExpectNear(forks.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(truck.GetTransform().InverseTransformPoint(forks.GetTransform().Position()), {0, 1.5f, 2});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  Engine engine;
  Object& parent = engine.CreateObject("parent");
  parent.GetTransform().SetPositionAndRotation({5, 0, 0}, kQuarterTurnLeft);
  Object& a = engine.CreateObject("a");
  Object& b = engine.CreateObject("b");
  a.GetTransform().SetPosition({1, 2, 3});
  b.GetTransform().SetPosition({1, 2, 3});

  a.GetTransform().SetParent(&parent.GetTransform(), true);
  ExpectNear(a.GetTransform().Position(), {1, 2, 3});
  b.GetTransform().SetParent(&parent.GetTransform(), false);
  ExpectNear(b.GetTransform().LocalPosition(), {1, 2, 3});
  // With the local pose kept, (1, 2, 3) turns to (3, 2, -1) and the parent's 5 on x is added.
  ExpectNear(b.GetTransform().Position(), {8, 2, -1});

  ASSERT_EQ(parent.GetTransform().ChildCount(), 2u);
  EXPECT_EQ(&parent.GetTransform().GetChild(1), &b.GetTransform());
}

TEST(Transform, WorldSettersUnderARotatedParent) {
  Engine engine;
  Object& parent = engine.CreateObject("parent");
  parent.GetTransform().SetPositionAndRotation({0, 0, 10}, kQuarterTurnLeft);
  Object& child = engine.CreateObject("child", &parent.GetTransform());
  // The setter has to undo the parent: (3, 0, 10) less the parent's (0, 0, 10), turned back, is a
  // local (0, 0, 3).
  child.GetTransform().SetPosition({3, 0, 10});
  child.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  ExpectNear(child.GetTransform().Position(), {3, 0, 10});
  ExpectNear(child.GetTransform().Forward(), {0, 0, 1});
}

TEST(Transform, RefusesToBecomeItsOwnAncestor) {
  Engine engine;
  Object& a = engine.CreateObject("a");
  Object& b = engine.CreateObject("b", &a.GetTransform());
  // Since b already hangs under a, accepting this would close a loop and a walk up the parents
  // would never end. The call leaves both links as they were.
  a.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(a.GetTransform().Parent(), nullptr);
  EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

}  // namespace

namespace {

// World values are cached: every kind of change above a transform, made after
// it was read, must still show in what it reads next, and in its version.
TEST(Transform, CachedWorldValuesFollowEveryChangeAboveThem) {
  struct Case {
    const char* what;
    // A plain function pointer, so the cases capture nothing and get the objects of the engine
    // built for them.
    void (*change)(Object& root, Object& middle);
    glm::vec3 position, forward, scale;
  };
  const Case cases[] = {
      {"root moved",
       [](Object& r, Object&) {
         r.GetTransform().SetPosition({4, 0, 0});
       },
       {4, 1, 1},
       {0, 0, 1},
       {1, 1, 1}},
      {"root turned",
       [](Object& r, Object&) { r.GetTransform().SetRotation(kQuarterTurnLeft); },
       {1, 1, 0},
       {1, 0, 0},
       {1, 1, 1}},
      {"middle scaled",
       [](Object&, Object& m) {
         // Scaling middle doubles the leaf's offset from it, (0, 0, 1) to (0, 0, 2), but leaves
         // middle's own (0, 1, 0).
         m.GetTransform().SetLocalScale({2, 2, 2});
       },
       {0, 1, 2},
       {0, 0, 1},
       {2, 2, 2}},
      {"leaf taken out to the top, its local pose kept",
       [](Object&, Object& m) { m.GetTransform().GetChild(0).SetParent(nullptr, false); },
       {0, 0, 1},
       {0, 0, 1},
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    Object& root = engine.CreateObject("root");
    Object& middle = engine.CreateObject("middle", &root.GetTransform());
    Object& leaf = engine.CreateObject("leaf", &middle.GetTransform());
    middle.GetTransform().SetLocalPosition({0, 1, 0});
    leaf.GetTransform().SetLocalPosition({0, 0, 1});
    const platform::Transform& t = leaf.GetTransform();
    ExpectNear(t.Position(), {0, 1, 1});  // read: cached from here on
    const uint64_t version = t.WorldVersion();
    c.change(root, middle);
    // Checked before the position is read again: the version has to show the change without
    // waiting for such a read.
    EXPECT_NE(t.WorldVersion(), version);
    ExpectNear(t.Position(), c.position);
    ExpectNear(t.Forward(), c.forward);
    ExpectNear(t.LossyScale(), c.scale);
    const uint64_t read = t.WorldVersion();
    ExpectNear(t.Position(), c.position);
    EXPECT_EQ(t.WorldVersion(), read) << "reading alone changed the version";
  }
}

}  // namespace
