/*
 * Checks how opaque shapes are sorted into floors, ground and standing things, and in which order
 * each group is drawn. The fixture turns short descriptions into draw items with the matrix,
 * centre and radius the functions under test read, and keeps them alive for the whole test. The
 * tests then cover which shapes count as floors, the order within each group, the height taken as
 * ground level, and the distance to a turned box. Heights are along Y with the street near zero,
 * and a box is centred on its position, so its top is at y plus half its height.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/frontend/DrawOrder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

// A shape placed as the renderer would gather it: `size` metres, centred at
// `at`, turned `degrees` about the X axis.
struct Placed {
  // The tables fill these fields by position, so their order here is part of every row.
  std::string name;
  platform::MeshShape shape = platform::MeshShape::Box;
  glm::vec3 size{1.0f};
  glm::vec3 at{0.0f};
  float degrees = 0.0f;
  bool contentMesh = false;
};

class DrawOrder : public ::testing::Test {
 protected:
  // Items and renderers are held through unique_ptr, so their addresses stay the same while the
  // vectors grow. The item's renderer pointer, the keys of names_ and the returned reference all
  // depend on that.
  const platform::WorldDrawItem& Add(const Placed& p) {
    auto& renderer = *renderers_.emplace_back(std::make_unique<platform::MeshRenderer>());
    renderer.shape = p.shape;
    // An empty mesh is enough: the pointer being set is what tells a content mesh from a built-in
    // shape.
    if (p.contentMesh) renderer.mesh = std::make_shared<platform::Mesh>();
    platform::WorldDrawItem& item = *items_.emplace_back(std::make_unique<platform::WorldDrawItem>());
    item.renderer = &renderer;
    // The size is applied first, then the turn, then the move, so size runs along the box's own
    // axes and the turn is about its centre.
    item.model = glm::scale(
        glm::rotate(glm::translate(glm::mat4(1.0f), p.at), glm::radians(p.degrees), glm::vec3(1, 0, 0)),
        p.size);
    item.centre = p.at;
    item.viewDistance = p.at.z;  // the views here look along +Z
    // Half the box's diagonal, so the sphere holds the box however it is turned.
    item.radius = 0.5f * glm::length(p.size);
    names_[&item] = p.name;
    return item;
  }
  std::string Names(const std::vector<const platform::WorldDrawItem*>& items) {
    std::string out;
    for (const platform::WorldDrawItem* item : items) out += (out.empty() ? "" : " ") + names_[item];
    return out;
  }

  std::vector<std::unique_ptr<platform::MeshRenderer>> renderers_;
  std::vector<std::unique_ptr<platform::WorldDrawItem>> items_;
  std::map<const platform::WorldDrawItem*, std::string> names_;
};

TEST_F(DrawOrder, OnlyLowFlatBoxesAreFloors) {
  struct Case {
    Placed placed;
    bool floor;
  };
  // The rows lie on both sides of each condition. The board on edge is as thin as the ramp, but
  // turned 90 degrees its 6 m side stands upright; the roof slab is flat but 30 m up; the content
  // mesh and the quad are flat and low but not built-in boxes.
  const Case cases[] = {
      {{"the ground, a metre thick", platform::MeshShape::Box, {236, 1, 296}, {0, -0.5f, 0}}, true},
      {{"a road", platform::MeshShape::Box, {14, 0.01f, 194}, {0, 0, 60}}, true},
      {{"a pavement", platform::MeshShape::Box, {46, 0.15f, 46}, {-30, 0.075f, 60}}, true},
      {{"a dash of road paint", platform::MeshShape::Box, {0.15f, 0.004f, 3}, {0, 0.014f, 10}}, true},
      {{"a ramp turned a degree", platform::MeshShape::Box, {4, 0.1f, 6}, {0, 0.2f, 0}, 1.0f}, true},
      {{"a crate", platform::MeshShape::Box, {1, 1, 1}, {0, 0.5f, 0}}, false},
      {{"a building", platform::MeshShape::Box, {20, 30, 20}, {0, 15, 0}}, false},
      {{"a roof slab up high", platform::MeshShape::Box, {20, 0.3f, 20}, {0, 30, 0}}, false},
      {{"a board stood on edge", platform::MeshShape::Box, {4, 0.1f, 6}, {0, 3, 0}, 90.0f}, false},
      {{"a flat content mesh", platform::MeshShape::Box, {20, 0.1f, 20}, {0, 0, 0}, 0.0f, true}, false},
      {{"a quad on the ground", platform::MeshShape::Quad, {20, 0.01f, 20}, {0, 0, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placed.name);
    EXPECT_EQ(platform::IsFloor(Add(c.placed)), c.floor);
  }
}

TEST_F(DrawOrder, StandingThingsGoByTheirNearestPointAndFloorsTopDown) {
  // The camera at the kerb, 1.5 m up, looking down the street (+Z).
  const glm::vec3 eye{0, 1.5f, 0};
  platform::OpaqueOrder order;
  for (const Placed& p : std::vector<Placed>{
           {"post", platform::MeshShape::Cylinder, {0.3f, 3, 0.3f}, {1, 1.5f, 30}},
           // Beside the camera from 2 m to 62 m: its centre is 32 m off.
           {"terrace", platform::MeshShape::Box, {8, 12, 60}, {8, 6, 32}},
           // The building's shop floor, 5 cm proud of its walls.
           {"building", platform::MeshShape::Box, {10, 20, 10}, {-10, 10, 20}},
           {"shops", platform::MeshShape::Box, {10.1f, 3, 10.1f}, {-10, 1.5f, 20}},
           {"parked car", platform::MeshShape::Box, {2, 1.5f, 4}, {-3, 0.75f, 8}, 0.0f, true},
       })
    order.standing.push_back(&Add(p));
  for (const Placed& p : std::vector<Placed>{
           {"ground", platform::MeshShape::Box, {236, 1, 296}, {0, -0.5f, 120}},
           {"near ground", platform::MeshShape::Box, {40, 0.5f, 40}, {0, -0.25f, 10}},
           {"road", platform::MeshShape::Box, {14, 0.01f, 194}, {0, 0, 60}},
           {"paint", platform::MeshShape::Box, {0.15f, 0.004f, 3}, {0, 0.014f, 10}},
           {"pavement", platform::MeshShape::Box, {46, 0.15f, 46}, {-30, 0.075f, 60}},
       })
    order.floors.push_back(&Add(p));
  platform::SortForDrawing(order, eye);
  // From the eye the terrace's nearest point is (4, 1.5, 2), about 4.5 m away, though its centre
  // is beyond the car's. The car is about 6.3 m off, and the shops at 15.75 m come just before the
  // building at 15.81 m.
  EXPECT_EQ(Names(order.standing), "terrace parked car shops building post");
  // Tops at 0.15, 0.016 and 0.005 m, highest first. All five went in as floors; the sort moved the
  // two whose tops lie at 0 into the ground list.
  EXPECT_EQ(Names(order.floors), "pavement paint road");
  EXPECT_EQ(Names(order.ground), "near ground ground");
}

TEST_F(DrawOrder, TheGroundLevelIsTheLowestFloorsTop) {
  // The shadow pass leaves out what lies at this level: it shades nothing.
  std::vector<platform::WorldDrawItem> items;
  EXPECT_FALSE(platform::GroundLevel(items).has_value());
  items.push_back(Add({"building", platform::MeshShape::Box, {10, 20, 10}, {0, 10, 0}}));
  // Its top is at 0, but at 3 m high it is no floor and must not set the level.
  items.push_back(Add({"basement", platform::MeshShape::Box, {10, 3, 10}, {0, -1.5f, 20}}));
  EXPECT_FALSE(platform::GroundLevel(items).has_value()) << "standing things are never the ground";
  items.push_back(Add({"pavement", platform::MeshShape::Box, {46, 0.15f, 46}, {-30, 0.075f, 60}}));
  // The fallback of -1 makes a missing level fail the check instead of reading an empty optional.
  EXPECT_NEAR(platform::GroundLevel(items).value_or(-1), 0.15f, 1e-5f);
  items.push_back(Add({"ground", platform::MeshShape::Box, {236, 1, 296}, {0, -0.5f, 0}}));
  items.push_back(Add({"road", platform::MeshShape::Box, {14, 0.01f, 194}, {0, 0.005f, 60}}));
  // The ground's top is -0.5 + 0.5 = 0, below the road's 0.01 and the pavement's 0.15. Adding it
  // last shows that the lowest wins, not the first found.
  EXPECT_NEAR(platform::GroundLevel(items).value_or(-1), 0.0f, 1e-5f);
}

TEST_F(DrawOrder, NearestDistanceIsToTheTurnedBox) {
  // A 10 m long board turned upright: its end faces the camera 3 m away.
  const platform::WorldDrawItem& board =
      Add({"board", platform::MeshShape::Box, {1, 1, 10}, {0, 0, 0}, 90.0f});
  // Upright, the board reaches from -5 to 5 in Y and 0.5 m each way in Z, so 8 - 5 = 3 and 3 - 0.5
  // = 2.5. Ignoring the turn would give 7.5 and 0.
  EXPECT_NEAR(platform::NearestDistance(board, {0, 8, 0}), 3.0f, 1e-4f);
  EXPECT_NEAR(platform::NearestDistance(board, {0, 0, 3}), 2.5f, 1e-4f);
  // The point is inside the board, where the distance is exactly zero and not negative.
  EXPECT_EQ(platform::NearestDistance(board, {0, 1, 0}), 0.0f);
}

}  // namespace
