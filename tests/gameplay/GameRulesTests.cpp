// The rules of a run as plain functions, case by case, with the expected
// values written out.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/GameRules.h"

namespace {

using namespace GameRules;

// A level below the unlock value changes nothing; one at or above it raises the value by exactly
// one, up to 24 for City and 39 for Port. The step is taken from the unlock value and not from the
// level: level 7 with 5 unlocked gives 6, not 8.
TEST(GameRules, CompletingTheNewestOpenLevelOpensTheNextUpToTheLastLevel) {
  struct Case {
    LevelMode mode;
    int32_t level, unlocked, expected;
  };
  using enum LevelMode;
  const Case cases[] = {
      {City, 0, 0, 1},                         // the first level opens the second
      {City, 3, 5, 5},                         // replaying an older level opens nothing
      {City, 5, 5, 6},    {City, 7, 5, 6},     // a level past the unlock value still raises it by one
      {City, 23, 23, 24}, {City, 24, 24, 24},  // the last city level: capped
      {City, 30, 24, 24}, {Port, 24, 24, 25},  // the port list is longer
      {Port, 38, 38, 39}, {Port, 39, 39, 39},
      {Free, 0, 0, 0},    {Free, 5, 3, 3},  // free mode has no levels to open
  };
  for (const Case& c : cases)
    EXPECT_EQ(UnlockAfter(c.mode, c.level, c.unlocked), c.expected)
        << "mode " << StoredValue(c.mode) << " level " << c.level << " unlocked " << c.unlocked;
}

// 3 and -1 are the values just outside the range on either side. The result is empty for them,
// which leaves the choice of a fallback to the caller.
TEST(GameRules, StoredModesOutsideTheThreeNameNone) {
  EXPECT_EQ(LevelModeFromStored(0), LevelMode::Free);
  EXPECT_EQ(LevelModeFromStored(1), LevelMode::City);
  EXPECT_EQ(LevelModeFromStored(2), LevelMode::Port);
  EXPECT_EQ(LevelModeFromStored(3), std::nullopt);
  EXPECT_EQ(LevelModeFromStored(-1), std::nullopt);
}

// The number of steps is the value itself up to 50, and the increment is the value divided by 50,
// rounded down but at least 1. So 99 takes 50 steps of 1, and 1234 takes 50 steps of 24. Zero
// takes no steps but still has an increment of 1.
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

// The exact value is appended after the steps even when they already reached it, which is why 5
// appears twice at the end. For zero it is the only entry.
TEST(GameRules, ACountUpShowsEveryStepThenTheExactValue) {
  using Shown = std::vector<int32_t>;
  EXPECT_EQ(CountUpShown(0), Shown{0});
  EXPECT_EQ(CountUpShown(1), (Shown{1, 1}));
  EXPECT_EQ(CountUpShown(5), (Shown{1, 2, 3, 4, 5, 5}));
  // 50 steps of 2, then the 1 left over.
  const Shown hundredAndOne = CountUpShown(101);
  ASSERT_EQ(hundredAndOne.size(), 51u);
  EXPECT_EQ(hundredAndOne[0], 2);
  EXPECT_EQ(hundredAndOne[1], 4);
  EXPECT_EQ(hundredAndOne[49], 100);
  EXPECT_EQ(hundredAndOne[50], 101);
  // 50 steps of 42949672 make 2147483600, so the closing entry adds the 47 lost to rounding. No
  // running total leaves the 32-bit range on the way.
  const Shown most = CountUpShown(2147483647);
  ASSERT_EQ(most.size(), 51u);
  EXPECT_EQ(most[49], 2147483600);
  EXPECT_EQ(most[50], 2147483647);
}

// The achievement is due from a total of 50000: 49000 plus 999 falls one short and plus 1000 meets
// it. It stays due on later runs until claimed, after which nothing is counted and the total comes
// back as 0. Near the top of the range the sum is held at 2147483647 instead of wrapping to a
// negative number.
TEST(GameRules, EarningsCountUntilTheirAchievementIsClaimed) {
  struct Case {
    int32_t total, amount;
    bool claimed;
    Earnings expected;
    const char* what;
  };
  const Case cases[] = {
      {0, 120, false, {true, 120, false}, "a first run's coins"},
      {49000, 999, false, {true, 49999, false}, "one coin short"},
      {49000, 1000, false, {true, 50000, true}, "exactly the achievement's coins"},
      {60000, 10, false, {true, 60010, true}, "past it and not yet claimed: still due"},
      {60000, 10, true, {false, 0, false}, "claimed: nothing counted or stored"},
      {100, -40, false, {true, 60, false}, "a run that lost coins counts them off"},
      {2147483000, 5000, false, {true, 2147483647, true}, "the total stops at the top of its range"},
  };
  for (const Case& c : cases) {
    const Earnings after = EarningsAfter(c.total, c.amount, c.claimed);
    EXPECT_EQ(after.counted, c.expected.counted) << c.what;
    EXPECT_EQ(after.total, c.expected.total) << c.what;
    EXPECT_EQ(after.achievementDue, c.expected.achievementDue) << c.what;
  }
}

// The results are achievement numbers: 1 from 600 seconds and 3 from 1200. The two claims are
// independent, so at 1200 seconds claiming one still leaves the other due. A negative time earns
// nothing.
TEST(GameRules, PlayTimeAchievementsAreDueAtTenAndTwentyMinutesUnlessClaimed) {
  struct Case {
    int32_t seconds;
    bool playTimeClaimed, longClaimed;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {0, false, false, {}},     {599, false, false, {}},      {600, false, false, {1}},
      {1199, false, false, {1}}, {1200, false, false, {1, 3}}, {1200, true, false, {3}},
      {1200, false, true, {1}},  {5000, true, true, {}},       {-30, false, false, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayTimeAchievementsDue(c.seconds, c.playTimeClaimed, c.longClaimed), c.expected)
        << c.seconds << " s, claimed " << c.playTimeClaimed << "/" << c.longClaimed;
}

TEST(GameRules, ARunPaysItsGainAndACompletedLevelItsRewardOnceMore) {
  EXPECT_EQ(CoinsGained(1000, 1350), 350);
  EXPECT_EQ(CoinsGained(1000, 900), -100);  // a run that spent coins
  // The true difference is 4294967294, about twice what an int32_t holds, so the gain stops at the
  // top.
  EXPECT_EQ(CoinsGained(-2147483647, 2147483647), 2147483647);
  // A level that paid 300, with 50 picked up on the way: 350 gained, 650 earned.
  EXPECT_EQ(LevelEarning(350, 300), 650);
  // The sum would be 2147484000, just past the limit; doubling 1500000000 below goes past it as
  // well, and both are held at 2147483647.
  EXPECT_EQ(LevelEarning(2147483000, 1000), 2147483647);
  EXPECT_EQ(DoubledReward(300), 600);
  EXPECT_EQ(DoubledReward(0), 0);
  EXPECT_EQ(DoubledReward(1500000000), 2147483647);
}

// 65 seconds split into 1 and 5; only the running format pads the seconds to two digits. The
// separator is inserted as given, so the spaces in " : " come from the caller.
TEST(GameRules, TimerTextsUseTheGivenSeparator) {
  EXPECT_EQ(TimerTextRunning(65, ":"), "1:05");
  EXPECT_EQ(TimerTextFirst(65, ":"), "1:5");
  EXPECT_EQ(TimerTextRunning(0, " : "), "0 : 00");
  EXPECT_EQ(TimerTextFirst(0, " : "), "0 : 0");
}

}  // namespace
