#include <cmath>

#include "Levels.h"

// A driver who knows the way takes the straights at cruising speed, loses
// a few seconds at each bend and a few more lining up in the bay; the clock
// gives `slack` times that, rounded up to five seconds.
int LevelSeconds(const Pace& p) {
  const float expected = p.metres / p.cruise + 3.0f * static_cast<float>(p.turns) + 6.0f;
  return static_cast<int>(std::ceil(expected * p.slack / 5.0f)) * 5;
}
