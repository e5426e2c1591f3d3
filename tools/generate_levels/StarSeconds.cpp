// The star thresholds of a level, apart from how the level is laid out: the
// level generators hand over their pace and time and write what comes back.
#include <algorithm>
#include <cmath>

#include "Levels.h"

namespace {

// How much of the pace's expected drive a clean run may take for three stars.
// The clock allows `slack` times the expected drive, so on the easy levels
// half the clock already asks for more than the pace; on the tight ones three
// stars ask for the drive the pace expects. The built-in driver's line takes
// 55 % to 85 % of it.
constexpr float kThreeStarMargin = 1.0f;

}  // namespace

Json StarSeconds(const Pace& pace, int levelTime, float extraSeconds) {
  const int quick = static_cast<int>(std::ceil((ExpectedSeconds(pace) + extraSeconds) * kThreeStarMargin));
  const int three = std::clamp(std::max(levelTime / 2, quick), 1, levelTime);
  // Two stars halfway between three and the end of the clock at the least.
  const int two =
      std::clamp(std::max(levelTime * 3 / 4, three + (levelTime - three + 1) / 2), three, levelTime);
  return {{"two", two}, {"three", three}};
}
