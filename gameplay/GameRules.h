#pragma once

// The rules of a run that need no scene: plain functions of plain values, so
// they can be read in one place and checked case by case. GameManager calls
// them; the constants name what would otherwise be bare numbers.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/LevelMode.h"

namespace GameRules {

// Why a run failed: the number the event log prints, and what the fail
// panel tells the player (FailMessageOf).
namespace FailReason {
inline constexpr int TimeUp = 1;
inline constexpr int Water = 2;
inline constexpr int HurdleAfterRevive = 3;
inline constexpr int TooManyHits = 4;
inline constexpr int DeclinedOffer = 5;      // the revive after a hurdle
inline constexpr int DeclinedExtraTime = 6;  // free mode's extra time
}  // namespace FailReason

// A line of the fail panel: its localisation key and its English.
struct FailMessage {
  const char* key;
  const char* english;
};
inline constexpr FailMessage kFailMessages[] = {{"fail.timeup", "Time ran out"},
                                                {"fail.hits", "Too many hits"},
                                                {"fail.barrier", "You hit a barrier"},
                                                {"fail.water", "You drove into the water"}};
// What ended a run of `reason`, as the player is told it.
const FailMessage& FailMessageOf(int reason);

// What the rewarded video asked for during a run will pay.
namespace RewardPurpose {
inline constexpr int32_t DoubleReward = 0;
inline constexpr int32_t Revive = 1;
inline constexpr int32_t ExtraTime = 2;
}  // namespace RewardPurpose

// The highest unlock value of each level mode (25 city, 40 port levels).
inline constexpr int32_t kLastCityLevel = 24;
inline constexpr int32_t kLastPortLevel = 39;

// The unlock value of `mode` after completing its `level` when the store
// holds `unlocked`: one more when the level was the newest open one (or past
// it) and the cap is not reached; otherwise unchanged. Free mode has no levels.
int32_t UnlockAfter(LevelMode mode, int32_t level, int32_t unlocked);

// Stars a completed level earns from the seconds its clock ran and the hits
// taken (hurdles and other vehicles): 3 with no hit within `threeWithin`
// seconds, 2 with no hit within `twoWithin`, otherwise 1 for finishing.
int32_t StarsEarned(int32_t secondsUsed, int32_t hits, int32_t twoWithin, int32_t threeWithin);
// The thresholds a level without its own use: 75 % and 50 % of its time.
int32_t DefaultTwoStarSeconds(int32_t levelTime);
int32_t DefaultThreeStarSeconds(int32_t levelTime);

// Count-ups show at most 50 steps of equal size; the last write shows the exact value.
struct CountSteps {
  int32_t steps;
  int32_t increment;
};
inline constexpr int32_t kMaxCountSteps = 50;
CountSteps CountUpSteps(int32_t value);
// Every number a count-up to `value` shows, in order: the steps, then `value` itself.
std::vector<int32_t> CountUpShown(int32_t value);

// Play statistics behind the achievements.
inline constexpr int32_t kPlayTimeAchievement = 1;
inline constexpr int32_t kPlayTimeAchievementSeconds = 600;
inline constexpr int32_t kLongPlayTimeAchievement = 3;
inline constexpr int32_t kLongPlayTimeAchievementSeconds = 1200;
inline constexpr int32_t kEarningsAchievement = 5;
inline constexpr int32_t kEarningsAchievementCoins = 50000;

// What a run adds to the coins earned over all runs (behind the earnings
// achievement). Once that achievement is claimed nothing is counted any more.
struct Earnings {
  bool counted = false;         // false: nothing to store
  int32_t total = 0;            // the new total when counted
  bool achievementDue = false;  // the total reached the achievement's coins
};
Earnings EarningsAfter(int32_t total, int32_t amount, bool achievementClaimed);

// The play-time achievements a total of `seconds` played makes available,
// leaving out those already claimed.
std::vector<int32_t> PlayTimeAchievementsDue(int32_t seconds, bool playTimeClaimed, bool longPlayTimeClaimed);

// What a run pays into the earnings: the coins gained since it started, and
// for a completed level its reward once more on top (the reward is already
// inside the gain: it is counted twice on purpose).
int32_t CoinsGained(int32_t coinsAtStart, int32_t coinsNow);
int32_t LevelEarning(int32_t coinsGained, int32_t reward);
// The reward shown after a watched video doubled it.
int32_t DoubledReward(int32_t reward);

// The level timer: "M : SS" while it runs, and "M : S" (seconds without a
// leading zero) on its very first display. `colon` is the separator text.
std::string TimerTextRunning(int32_t seconds, const std::string& colon);
std::string TimerTextFirst(int32_t seconds, const std::string& colon);

}  // namespace GameRules
