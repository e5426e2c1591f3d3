#pragma once

// The rules of a run that need no scene: plain functions of plain values, so
// they can be read in one place and checked case by case. GameManager calls
// them; the constants name what would otherwise be bare numbers.

#include <cstdint>
#include <string>

namespace GameRules {

// Why a run failed. Informational only: every failure looks the same to the
// player, and the number is what the event log prints.
namespace FailReason {
inline constexpr int TimeUp = 1;
inline constexpr int Water = 2;
inline constexpr int HurdleAfterRevive = 3;
inline constexpr int TooManyHits = 4;
inline constexpr int DeclinedOffer = 5;
}  // namespace FailReason

// What the rewarded video asked for during a run will pay.
namespace RewardPurpose {
inline constexpr int32_t DoubleReward = 0;
inline constexpr int32_t Revive = 1;
inline constexpr int32_t ExtraTime = 2;
}  // namespace RewardPurpose

inline constexpr int32_t kModeFree = 0;
inline constexpr int32_t kModeCity = 1;
inline constexpr int32_t kModePort = 2;

// The highest unlock value of each level mode (25 city, 40 port levels).
inline constexpr int32_t kLastCityLevel = 24;
inline constexpr int32_t kLastPortLevel = 39;

// The unlock value after completing `level` of `mode` (1 or 2) when the store
// holds `unlocked`: one more when the level was the newest open one (or past
// it) and the cap is not reached; otherwise unchanged.
int32_t UnlockValueAfterCompleting(int32_t mode, int32_t level, int32_t unlocked);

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

// Play statistics behind the achievements.
inline constexpr int32_t kPlayTimeAchievement = 1;
inline constexpr int32_t kPlayTimeAchievementSeconds = 600;
inline constexpr int32_t kLongPlayTimeAchievement = 3;
inline constexpr int32_t kLongPlayTimeAchievementSeconds = 1200;
inline constexpr int32_t kEarningsAchievement = 5;
inline constexpr int32_t kEarningsAchievementCoins = 50000;

// The level timer: "M : SS" while it runs, and "M : S" (seconds without a
// leading zero) on its very first display. `colon` is the separator text.
std::string TimerTextRunning(int32_t seconds, const std::string& colon);
std::string TimerTextFirst(int32_t seconds, const std::string& colon);

}  // namespace GameRules
