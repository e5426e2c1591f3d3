#include <cmath>

#include "Levels.h"

// A driver who knows the way takes the straights at cruising speed, loses
// a few seconds at each bend and a few more lining up in the bay; the clock
// gives `slack` times that, rounded up to five seconds.
float ExpectedSeconds(const Pace& p) {
  return p.metres / p.cruise + 3.0f * static_cast<float>(p.turns) + 6.0f;
}

int LevelSeconds(const Pace& p) {
  return static_cast<int>(std::ceil(ExpectedSeconds(p) * p.slack / 5.0f)) * 5;
}
