// The autopilot's line: where a point lies along it, the point a distance
// along it, and how fast its bends may be taken.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "gameplay/DrivePath.h"

namespace {

// 10 m north, then 10 m east: a right-angle bend at (0, 0, 10).
DrivePath Corner() { return DrivePath({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}); }

TEST(DrivePath, ProjectsPointsOntoTheNearestSegment) {
  const DrivePath path = Corner();
  struct Case {
    glm::vec3 point;
    float station, distance;
    size_t segment;
  };
  const Case cases[] = {
      {{0, 0, 4}, 4.0f, 0.0f, 0},   {{2, 3, 4}, 4.0f, 2.0f, 0},     // height does not count
      {{0, 0, -5}, 0.0f, 5.0f, 0},                                  // before the start: its first point
      {{5, 0, 12}, 15.0f, 2.0f, 1}, {{14, 0, 10}, 20.0f, 4.0f, 1},  // past the end: its last point
  };
  for (const Case& c : cases) {
    const DrivePath::OnPath on = path.Project(c.point, 0, path.LastSegment());
    EXPECT_NEAR(on.station, c.station, 1e-4f) << c.point.x << "," << c.point.z;
    EXPECT_NEAR(on.distance, c.distance, 1e-4f);
    EXPECT_EQ(on.segment, c.segment);
  }
  EXPECT_NEAR(path.Project({5, 0, 12}, 0, 0).distance,
              glm::distance(glm::vec3(5, 0, 12), glm::vec3(0, 0, 10)), 1e-4f)
      << "only the segments asked for are searched";
}

TEST(DrivePath, PointsAlongItCarryOnStraightPastTheEnd) {
  const DrivePath path = Corner();
  EXPECT_FLOAT_EQ(path.EndStation(), 20.0f);
  const glm::vec3 cases[][2] = {
      {{0, 0, 0}, {0, 0, 0}}, {{5, 0, 0}, {0, 0, 5}}, {{15, 0, 0}, {5, 0, 10}}, {{24, 0, 0}, {14, 0, 10}}};
  for (const auto& c : cases) {
    const glm::vec3 p = path.PointAt(c[0].x);
    EXPECT_NEAR(glm::distance(p, c[1]), 0.0f, 1e-4f) << "station " << c[0].x;
  }
}

TEST(DrivePath, BendsAheadLowerTheSpeedTheFurtherTheLess) {
  const DrivePath path = Corner();
  // The arc of a right angle fitted into 5 m legs has a radius of 5 m:
  // sqrt(3 m/s² x 5 m) = 3.87 m/s at the bend itself.
  const float atBend = path.SpeedForBends(10.0f, 20.0f, 3.0f, 2.5f, 45.0f, 3.5f);
  const float before = path.SpeedForBends(0.0f, 20.0f, 3.0f, 2.5f, 45.0f, 3.5f);
  EXPECT_NEAR(atBend, std::sqrt(15.0f), 1e-3f);
  EXPECT_NEAR(before, std::sqrt(15.0f + 2.0f * 2.5f * 10.0f), 1e-3f);
  EXPECT_FLOAT_EQ(path.SpeedForBends(10.5f, 20.0f, 3.0f, 2.5f, 45.0f, 3.5f), 20.0f) << "bend behind";
  EXPECT_FLOAT_EQ(DrivePath({{0, 0, 0}, {0, 0, 50}}).SpeedForBends(0.0f, 12.0f, 3.0f, 2.5f, 45.0f, 3.5f),
                  12.0f);
}

}  // namespace
