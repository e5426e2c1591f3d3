#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/AutoRenderScale.h"

using platform::AutoRenderScale;

namespace {

constexpr double kBudget = 1.0 / 60.0;

// Feeds `frames` frames of `ms` milliseconds each.
void Frames(AutoRenderScale& scale, int frames, double ms) {
  for (int i = 0; i < frames; ++i) scale.FrameTook(ms / 1000.0);
}

TEST(AutoRenderScale, StepsDownWhileSlowAndBackUpWithHeadroom) {
  struct Case {
    std::string what;
    std::vector<std::pair<int, double>> frames;  // (count, milliseconds)
    size_t step;
  };
  const Case cases[] = {
      {"on budget it stays sharp", {{600, 16.0}}, 0},
      {"a second of slow frames steps down twice", {{60, 30.0}}, 2},
      {"never below the coarsest step", {{900, 50.0}}, AutoRenderScale::kStepCount - 1},
      {"one long hitch is no slow frame", {{29, 16.0}, {1, 400.0}, {30, 16.0}}, 0},
      {"headroom takes it back up a step a window", {{60, 30.0}, {30, 10.0}}, 1},
      {"fast enough again: all the way up", {{60, 30.0}, {90, 10.0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoRenderScale scale(kBudget);
    for (const auto& [count, ms] : c.frames) Frames(scale, count, ms);
    EXPECT_EQ(scale.Step(), c.step);
    EXPECT_FLOAT_EQ(scale.Factor(), AutoRenderScale::kSteps[c.step]);
  }
}

// Under vsync a frame takes the budget whatever the headroom: held there
// below full scale, it tries a finer step, and backs off when that is slow.
TEST(AutoRenderScale, UnderVsyncTriesAFinerStepAndBacksOff) {
  AutoRenderScale scale(kBudget);
  Frames(scale, 30, 30.0);
  ASSERT_EQ(scale.Step(), 1u);
  Frames(scale, 4 * 30, 16.7);  // held at the budget: a try
  EXPECT_EQ(scale.Step(), 0u);
  Frames(scale, 30, 33.3);  // the finer step misses the vsync
  EXPECT_EQ(scale.Step(), 1u);
  Frames(scale, 4 * 30, 16.7);  // the next try waits twice as long
  EXPECT_EQ(scale.Step(), 1u);
  Frames(scale, 4 * 30, 16.7);
  EXPECT_EQ(scale.Step(), 0u);
  Frames(scale, 30, 16.7);  // and holds: kept
  EXPECT_EQ(scale.Step(), 0u);
}

}  // namespace
