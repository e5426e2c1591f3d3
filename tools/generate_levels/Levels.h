#pragma once

#include <string>
#include <vector>

#include "JsonText.h"

// The generated content: every level of one mode in index order, and the world.
std::vector<Json> CityLevels();
std::vector<Json> PortLevels();
Json FreeModeWorld();

// Level time and reward from how long and how hard a level is.
struct Pace {
  float metres = 0.0f;   // the route
  int turns = 0;         // bends of the route the driver must slow for
  float cruise = 11.0f;  // m/s the vehicle the level is made for keeps on a straight
  float slack = 2.0f;    // how many times the expected drive the clock allows
};
int LevelSeconds(const Pace& pace);
