// The rules of a run as plain functions, case by case, with the expected
// values written out.
#include <gtest/gtest.h>

#include "gameplay/GameRules.h"

namespace {

using namespace GameRules;

TEST(GameRules, CompletingTheNewestOpenLevelOpensTheNextUpToTheLastLevel) {
  struct Case {
    int32_t mode, level, unlocked, expected;
  };
  const Case cases[] = {
      {kModeCity, 0, 0, 1},                           // the first level opens the second
      {kModeCity, 3, 5, 5},                           // replaying an older level opens nothing
      {kModeCity, 5, 5, 6},    {kModeCity, 7, 5, 6},  // a level past the unlock value still raises it by one
      {kModeCity, 23, 23, 24}, {kModeCity, 24, 24, 24},  // the last city level: capped
      {kModeCity, 30, 24, 24}, {kModePort, 24, 24, 25},  // the port list is longer
      {kModePort, 38, 38, 39}, {kModePort, 39, 39, 39},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnlockValueAfterCompleting(c.mode, c.level, c.unlocked), c.expected)
        << "mode " << c.mode << " level " << c.level << " unlocked " << c.unlocked;
}

TEST(GameRules, CountUpsTakeAtMostFiftyEqualSteps) {
  struct Case {
    int32_t value, steps, increment;
  };
  const Case cases[] = {
      {0, 0, 1},      {1, 1, 1},        {49, 49, 1},
      {50, 50, 1},    {99, 50, 1},      {100, 50, 2},
      {1234, 50, 24}, {10000, 50, 200}, {2147483647, 50, 42949672},
  };
  for (const Case& c : cases) {
    const CountSteps steps = CountUpSteps(c.value);
    EXPECT_EQ(steps.steps, c.steps) << c.value;
    EXPECT_EQ(steps.increment, c.increment) << c.value;
  }
}

TEST(GameRules, TimerTextsUseTheGivenSeparator) {
  EXPECT_EQ(TimerTextRunning(65, ":"), "1:05");
  EXPECT_EQ(TimerTextFirst(65, ":"), "1:5");
  EXPECT_EQ(TimerTextRunning(0, " : "), "0 : 00");
  EXPECT_EQ(TimerTextFirst(0, " : "), "0 : 0");
}

}  // namespace
