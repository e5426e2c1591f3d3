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
