#include "gameplay/GameRules.h"

namespace GameRules {

int32_t UnlockValueAfterCompleting(int32_t mode, int32_t level, int32_t unlocked) {
  const int32_t last = mode == kModeCity ? kLastCityLevel : kLastPortLevel;
  if (unlocked <= last - 1 && level >= unlocked) return unlocked + 1;
  return unlocked;
}

int32_t StarsEarned(int32_t secondsUsed, int32_t hits, int32_t twoWithin, int32_t threeWithin) {
  if (hits > 0) return 1;
  if (secondsUsed <= threeWithin) return 3;
  if (secondsUsed <= twoWithin) return 2;
  return 1;
}

int32_t DefaultTwoStarSeconds(int32_t levelTime) { return levelTime * 3 / 4; }
int32_t DefaultThreeStarSeconds(int32_t levelTime) { return levelTime / 2; }

CountSteps CountUpSteps(int32_t value) {
  if (value < kMaxCountSteps) return {value, 1};
  return {kMaxCountSteps, value / kMaxCountSteps};
}

std::string TimerTextRunning(int32_t seconds, const std::string& colon) {
  const int32_t s = seconds % 60;
  return std::to_string(seconds / 60) + colon + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string TimerTextFirst(int32_t seconds, const std::string& colon) {
  return std::to_string(seconds / 60) + colon + std::to_string(seconds % 60);
}

}  // namespace GameRules
