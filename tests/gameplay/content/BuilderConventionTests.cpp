/*
 * Checks the geometry, line dashing and material sharing of levels built straight from a LevelDef,
 * with no content file read. SmallLevel makes the definition, BuildLevel turns it into objects in
 * an engine, and the tests look those objects up by name or tag. The expected positions follow
 * from the numbers in that definition, so changing one means working out the other again.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/LevelInfo.h"
#include "gameplay/content/LevelBuilder.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

using platform::Engine;
using platform::Object;

namespace {

// Positions give the base of a block. The ground therefore sits at y = -1 with height 1, which
// puts its top at y = 0.
LevelDef SmallLevel() {
  LevelDef def;
  def.parkingPoint.placement = {{10, 0, 20}, {0, 90, 0}};
  def.carEndPos.position = {10, 0.05f, 20};
  def.scenery.blocks.push_back({"Ground", BlockKind::Ground, {{0, -1, 0}, {}}, {60, 1, 60}, std::nullopt});
  def.scenery.blocks.push_back(
      {"Tower", BlockKind::Building, {{-10, 0, 5}, {0, 45, 0}}, {4, 12, 4}, std::nullopt});
  for (float x : {-3.0f, 0.0f, 3.0f}) def.scenery.hurdles.push_back({HurdleKind::Cone, {{x, 0, 8}, {}}});
  def.scenery.lines.push_back({{0, 0, 0}, {0, 0, 20}, 0.15f, 3.0f, 3.0f, glm::vec4(1.0f)});
  return def;
}

// The object needs a BoxCollider, as the result is used unchecked.
platform::Bounds BoundsOf(Object& o) { return o.GetComponent<platform::BoxCollider>()->WorldBounds(); }

}  // namespace

TEST(LevelBuilder, PlacesThingsOnTheirBaseAndTurnsThemByYaw) {
  Engine engine;
  BuildLevel(engine, SmallLevel(), "Level");
  const platform::Bounds ground = BoundsOf(*engine.FindObject("Ground"));
  EXPECT_NEAR(ground.max.y, 0.0f, 1e-4f) << "the ground's top is the driving surface";
  const platform::Bounds tower = BoundsOf(*engine.FindObject("Tower"));
  EXPECT_NEAR(tower.min.y, 0.0f, 1e-4f);
  EXPECT_NEAR(tower.max.y, 12.0f, 1e-4f);
  const platform::Bounds cone = BoundsOf(*engine.FindObject("Cone 0"));
  EXPECT_NEAR(cone.min.y, 0.0f, 1e-4f);

  // Yaw 90 turns the bay's +Z (its depth, the way in) to world +X.
  Object& bay = *engine.FindObject("ParkingPoint");
  EXPECT_NEAR(bay.GetTransform().Forward().x, 1.0f, 1e-4f);
  const platform::Bounds b = BoundsOf(bay);
  EXPECT_GT(b.Size().x, b.Size().z) << "the bay is deeper than wide, lying along X";
}

TEST(LevelBuilder, DashedLinesEndWhereTheyAreToldTo) {
  Engine engine;
  BuildLevel(engine, SmallLevel(), "Level");
  Object* line = engine.FindObject("Line 0");
  ASSERT_NE(line, nullptr);
  // 20 m of 3 m dashes with 3 m gaps: dashes start at 0, 6, 12 and 18, the last cut to 2 m.
  ASSERT_EQ(line->GetTransform().ChildCount(), 4u);
  const platform::Transform& last = line->GetTransform().GetChild(3);
  // The fourth dash runs from 18 to 20, so its centre is 19 and its length 2.
  EXPECT_NEAR(last.Position().z, 19.0f, 1e-4f);
  EXPECT_NEAR(last.GetObject().GetComponent<platform::MeshRenderer>()->size.z, 2.0f, 1e-4f);
}

TEST(LevelBuilder, SharesMaterialsWithinALevelButNotAcrossLevels) {
  Engine engine;
  BuildLevel(engine, SmallLevel(), "A");
  BuildLevel(engine, SmallLevel(), "B");
  std::set<const platform::Material*> coneMaterials;
  // Both levels live in one engine, so six cones are visited and the set of pointers keeps the
  // distinct materials.
  for (const auto& o : engine.Objects())
    if (o->CompareTag("Hurdle"))
      coneMaterials.insert(o->GetComponent<platform::MeshRenderer>()->material.get());
  EXPECT_EQ(coneMaterials.size(), 2u) << "three cones per level, one material per level";
}

// A def that never went through the loader (built in code, or from a file
// the loader was told to trust) still cannot make a line build for ever.
TEST(LevelBuilder, ADashedLineBuildsABoundedNumberOfDashes) {
  // At 0.001 m a dash and gap take 2 mm, so 1000 m would need 500,000 dashes. Both lengths must
  // stop at 1000 children.
  for (float dash : {1e-30f, 1e-3f}) {
    LevelDef def = SmallLevel();
    def.scenery.lines = {{{0, 0, 0}, {0, 0, 1000}, 0.15f, dash, dash, glm::vec4(1.0f)}};
    Engine engine;
    BuildLevel(engine, def, "Level");
    Object* line = engine.FindObject("Line 0");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetTransform().ChildCount(), 1000u) << dash;
  }
}
