// The phone's lean to steering: a neutral zone, an even ramp, a stop at full lock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/frontend/TiltSteering.h"

namespace platform {
namespace {

TEST(TiltSteering, NeutralZoneRampAndFullLockOnBothSides) {
  const TiltSteering tilt;  // 4 degrees neutral, full lock at 30
  struct Case {
    float degrees, steer;
  };
  const Case cases[] = {
      {0.0f, 0.0f},  {3.9f, 0.0f},    {-4.0f, 0.0f}, {17.0f, 0.5f},    {-17.0f, -0.5f},
      {30.0f, 1.0f}, {-30.0f, -1.0f}, {89.0f, 1.0f}, {-180.0f, -1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(tilt.Steer(c.degrees), c.steer, 1e-5f) << c.degrees << " degrees";
}

TEST(TiltSteering, NoReadingDrivesStraight) {
  const TiltSteering tilt;
  EXPECT_EQ(tilt.Steer(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(tilt.Steer(std::numeric_limits<float>::infinity()), 0.0f);
  // A zone as wide as full lock does not divide by zero.
  const TiltSteering flat{10.0f, 10.0f};
  EXPECT_EQ(flat.Steer(20.0f), 1.0f);
  EXPECT_EQ(flat.Steer(-5.0f), 0.0f);
}

}  // namespace
}  // namespace platform
