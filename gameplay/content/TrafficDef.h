#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

// One closed lane the moving cars go round, its points in driving order (the
// last joins the first), and how many cars start on it.
struct TrafficLaneDef {
  std::vector<glm::vec3> points;
  int32_t cars = 0;
};

// A junction: cars wait before it while another car or the player is in it.
struct TrafficCrossingDef {
  glm::vec3 position{0.0f};
  float radius = 8.0f;
};

// The moving cars of a level or of the free world ("traffic"; absent: none).
// The seed places them and gives each its speed, so every run is the same.
struct TrafficDef {
  uint32_t seed = 1;
  float speed = 8.0f;  // metres per second on a clear straight, near which each car keeps its own
  std::vector<TrafficLaneDef> lanes;
  std::vector<TrafficCrossingDef> crossings;
};
