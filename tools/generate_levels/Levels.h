#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/JsonText.h"

// The generated content: every level of one mode in index order, and the world.
// A level whose route runs into something solid adds a line naming the level
// and the place to `conflicts`; such a level is never written.
// "city 03": a level as the tools name it (its file is levels/city/03.json).
inline std::string LevelName(const char* mode, int level) {
  char name[32];
  std::snprintf(name, sizeof name, "%s %02d", mode, level);
  return name;
}

std::vector<Json> CityLevels(std::vector<std::string>& conflicts);
std::vector<Json> PortLevels(std::vector<std::string>& conflicts);
Json FreeModeWorld();

// Level time and reward from how long and how hard a level is.
struct Pace {
  float metres = 0.0f;   // the route
  int turns = 0;         // bends of the route the driver must slow for
  float cruise = 11.0f;  // m/s the vehicle the level is made for keeps on a straight
  float slack = 2.0f;    // how many times the expected drive the clock allows
};
int LevelSeconds(const Pace& pace);
// The drive the pace expects from a driver who knows the way, in seconds.
float ExpectedSeconds(const Pace& pace);

// The seconds of the clock within which a clean run earns two and three stars
// ({"two": s, "three": s}), for a level of `levelTime` seconds whose drive
// (and `extraSeconds` of work, the lift) the pace describes: 75 % and 50 % of
// the time where that is a quick drive, more where the clock is tight, so
// that three stars ask for a clean drive at the pace and no dawdling.
// Kept apart from the layout: a level's look may change, its stars follow
// from its pace.
Json StarSeconds(const Pace& pace, int levelTime, float extraSeconds = 0.0f);
