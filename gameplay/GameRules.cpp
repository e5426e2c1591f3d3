/*
 * Works out unlocks, stars, coin totals, achievements and timer text from the arguments alone,
 * keeping no state, so the functions can be called in any order. Coin sums go through the
 * saturating helpers, and CountUpShown takes its step size from CountUpSteps. Storing a result is
 * left to the caller.
 */
#include "gameplay/GameRules.h"

#include "shell/Saturating.h"

namespace GameRules {

int32_t UnlockAfter(LevelMode mode, int32_t level, int32_t unlocked) {
  if (mode == LevelMode::Free) return unlocked;
  const int32_t last = mode == LevelMode::City ? kLastCityLevel : kLastPortLevel;
  // With the cap at 24, finishing level 23 at unlocked 23 gives 24, which then stays; replaying
  // level 3 at unlocked 7 leaves 7.
  if (unlocked <= last - 1 && level >= unlocked) return unlocked + 1;
  return unlocked;
}

int32_t StarsEarned(int32_t secondsUsed, int32_t hits, int32_t twoWithin, int32_t threeWithin) {
  // A single hit limits the result to one star, however fast the run.
  if (hits > 0) return 1;
  if (secondsUsed <= threeWithin) return 3;
  if (secondsUsed <= twoWithin) return 2;
  return 1;
}

// Multiplying before dividing keeps the fraction until the end: 90 seconds gives 270 / 4 = 67.
int32_t DefaultTwoStarSeconds(int32_t levelTime) { return levelTime * 3 / 4; }
int32_t DefaultThreeStarSeconds(int32_t levelTime) { return levelTime / 2; }

CountSteps CountUpSteps(int32_t value) {
  // A value of 120 gives 50 steps of 2, reaching 100; CountUpShown's last entry makes up the
  // remainder.
  if (value < kMaxCountSteps) return {value, 1};
  return {kMaxCountSteps, value / kMaxCountSteps};
}

std::vector<int32_t> CountUpShown(int32_t value) {
  const CountSteps steps = CountUpSteps(value);
  std::vector<int32_t> shown;
  shown.reserve(static_cast<size_t>(steps.steps) + 1);
  for (int32_t i = 1; i <= steps.steps; ++i) shown.push_back(i * steps.increment);
  // Below 50 the steps already end on the value, so it appears twice: 3 gives 1, 2, 3, 3.
  shown.push_back(value);
  return shown;
}

Earnings EarningsAfter(int32_t total, int32_t amount, bool achievementClaimed) {
  if (achievementClaimed) return {};
  Earnings after;
  after.counted = true;
  after.total = SaturatingAdd(total, amount);
  after.achievementDue = after.total >= kEarningsAchievementCoins;
  return after;
}

std::vector<int32_t> PlayTimeAchievementsDue(int32_t seconds, bool playTimeClaimed,
                                             bool longPlayTimeClaimed) {
  std::vector<int32_t> due;
  if (seconds >= kPlayTimeAchievementSeconds && !playTimeClaimed) due.push_back(kPlayTimeAchievement);
  if (seconds >= kLongPlayTimeAchievementSeconds && !longPlayTimeClaimed)
    due.push_back(kLongPlayTimeAchievement);
  return due;
}

int32_t CoinsGained(int32_t coinsAtStart, int32_t coinsNow) {
  return SaturatingSubtract(coinsNow, coinsAtStart);
}
int32_t LevelEarning(int32_t coinsGained, int32_t reward) { return SaturatingAdd(coinsGained, reward); }
int32_t DoubledReward(int32_t reward) { return SaturatingAdd(reward, reward); }

const FailMessage& FailMessageOf(int reason) {
  switch (reason) {
    case FailReason::TooManyHits:
      return kFailMessages[1];
    case FailReason::HurdleAfterRevive:
    case FailReason::DeclinedOffer:
      return kFailMessages[2];
    case FailReason::Water:
      return kFailMessages[3];
    default:  // the clock, in a level or after free mode's extra time was declined
      return kFailMessages[0];
  }
}

std::string TimerTextRunning(int32_t seconds, const std::string& colon) {
  // 65 seconds gives 1 and 05 here, but 1 and 5 in TimerTextFirst.
  const int32_t s = seconds % 60;
  return std::to_string(seconds / 60) + colon + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string TimerTextFirst(int32_t seconds, const std::string& colon) {
  return std::to_string(seconds / 60) + colon + std::to_string(seconds % 60);
}

}  // namespace GameRules
