/*
 * Checks how ShadowBake splits shadow casters between a map it keeps and the casters drawn anew.
 * The Plan helper hands it a Street and a focus and returns the redraw answer with the two index
 * lists. The bake remembers earlier frames, so the order of calls matters: the first plan meets
 * unknown casters, the second keeps those that have not moved, and the changes under test come
 * after that.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/frontend/ShadowBake.h"

using platform::ShadowBake;

namespace {

constexpr int kMap = 1152;
constexpr float kWander = 4.5f;

// Casters standing in a row along x, identified by the address of their slot.
struct Street {
  // The casters point into this array, so a copied Street would still refer to the original's
  // slots; pass it by reference.
  int ids[4] = {};
  std::vector<ShadowBake::Caster> casters;
  Street() {
    for (int i = 0; i < 4; ++i)
      casters.push_back({&ids[i], glm::translate(glm::mat4(1.0f), glm::vec3(3.0f * i, 0, 0)), 0});
  }
  void Move(size_t i, float x) { casters[i].model = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0)); }
};

struct Frame {
  bool redraw = false;
  std::vector<size_t> still, moving;
};

Frame Plan(ShadowBake& bake, const Street& street, glm::vec3 focus = glm::vec3(0.0f)) {
  Frame f;
  f.redraw = bake.Plan(street.casters, focus, kMap, f.still, f.moving);
  return f;
}

TEST(ShadowBake, StillCastersAreDrawnOnceAndWhatMovesEveryFrame) {
  ShadowBake bake(kWander);
  Street street;
  Frame first = Plan(bake, street);
  EXPECT_TRUE(first.redraw);
  EXPECT_EQ(first.moving.size(), 4u) << "nothing is known to stand still yet";
  street.Move(3, 10.0f);
  Frame second = Plan(bake, street);
  EXPECT_TRUE(second.redraw) << "the ones that stood still join at once";
  EXPECT_EQ(second.still, (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(second.moving, (std::vector<size_t>{3}));
  for (int frame = 0; frame < 200; ++frame) {
    // Frame 0 gives 10.0, where the caster already was, so it rests for one frame and must not
    // join the kept map for that.
    street.Move(3, 10.0f + 0.1f * static_cast<float>(frame));
    Frame f = Plan(bake, street);
    ASSERT_FALSE(f.redraw) << "frame " << frame;
    ASSERT_EQ(f.moving, (std::vector<size_t>{3}));
  }
}

TEST(ShadowBake, TheKeptMapIsDrawnAgainWhenItNoLongerHolds) {
  struct Case {
    const char* what;
    void (*change)(Street&, glm::vec3& focus);
    bool redraw;
  };
  const Case cases[] = {
      {"nothing changes", [](Street&, glm::vec3&) {}, false},
      {"the centre wanders a little", [](Street&, glm::vec3& f) { f.x += 0.8f * kWander; }, false},
      {"the centre wanders too far", [](Street&, glm::vec3& f) { f.x += 1.2f * kWander; }, true},
      {"a kept caster moves", [](Street& s, glm::vec3&) { s.Move(1, 4.0f); }, true},
      {"a kept caster goes", [](Street& s, glm::vec3&) { s.casters.erase(s.casters.begin() + 2); }, true},
      {"a new caster appears",
       [](Street& s, glm::vec3&) {
         s.casters.push_back({&s.ids[3] + 1, glm::mat4(1.0f), 0});
       },
       false},  // it is drawn as moving until it has stood still
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShadowBake bake(kWander);
    Street street;
    Plan(bake, street);
    // This second plan keeps all four around the origin, and the change is measured against it: a
    // shift of 3.6 is within the wander of 4.5, one of 5.4 is not.
    ASSERT_TRUE(Plan(bake, street).redraw);
    glm::vec3 focus(0.0f);
    c.change(street, focus);
    Frame f = Plan(bake, street, focus);
    EXPECT_EQ(f.redraw, c.redraw);
    // A redraw has to account for each caster, 3 in the case where one goes; without a redraw the
    // still list is empty.
    EXPECT_EQ(f.still.size() + (f.redraw ? f.moving.size() : 0), f.redraw ? street.casters.size() : 0u);
  }
}

TEST(ShadowBake, ACasterThatComesToRestJoinsWithinAFewSeconds) {
  ShadowBake bake(kWander);
  Street street;
  Plan(bake, street);
  Plan(bake, street);  // all four kept
  int spare = 0;
  street.casters.push_back({&spare, glm::mat4(1.0f), 0});
  // Stays -1 if the fifth caster never joins, which fails the lower bound below, as does joining
  // on first sight at frame 0.
  int joinedAfter = -1;
  for (int frame = 0; frame < 300 && joinedAfter < 0; ++frame) {
    Frame f = Plan(bake, street);
    if (f.redraw && f.still.size() == 5) joinedAfter = frame;
  }
  EXPECT_GT(joinedAfter, 0);
  EXPECT_LE(joinedAfter, 130);
}

}  // namespace
