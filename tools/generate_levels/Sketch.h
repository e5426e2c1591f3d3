#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Random.h"
#include "tools/common/JsonText.h"

// Ground plan coordinates: x to the right, z forward (the file's x and z).
using glm::vec2;

// A footprint on the ground, for keeping the route clear of what is solid.
struct Footprint {
  vec2 min{0.0f}, max{0.0f};
  float DistanceTo(vec2 p) const {
    const vec2 d = glm::max(glm::max(min - p, p - max), vec2(0.0f));
    return glm::length(d);
  }
};

// A point of the route where it turns, and how wide the turn is drawn.
struct Corner {
  vec2 at{0.0f};
  float radius = 0.0f;  // 0 keeps the corner sharp
};

// The direction a yaw in degrees faces (0 is +z, 90 is +x).
vec2 Heading(float yawDegrees);
float YawOf(vec2 direction);
// Turns `local` (x right, z forward) into the plan of something facing `forward`.
vec2 Turned(vec2 local, vec2 forward);

Json Point3(vec2 p, float y = 0.0f);
Json Colour(const glm::vec3& c);

// One level or world being drawn: what the file holds, plus the footprints of
// everything solid and the route, so pieces are placed clear of each other.
class Sketch {
 public:
  explicit Sketch(uint64_t seed) : random(seed) {}

  Random random;
  std::vector<Json> blocks, lines, hurdles, coins, gifts, water, vehicles, animTriggers, barrierSpots;
  std::vector<Corner> corners;  // the route before its turns are rounded

  // A box standing on the ground (or at `base` height). Solid kinds are
  // remembered so later pieces keep away from them.
  void Block(const std::string& kind, vec2 at, glm::vec3 size, float yaw = 0.0f, const std::string& name = "",
             std::optional<glm::vec3> color = std::nullopt, float base = 0.0f);
  void Line(vec2 from, vec2 to, float width = 0.15f, float dash = 0.0f, float gap = 0.0f,
            std::optional<glm::vec3> color = std::nullopt);
  void Hurdle(const std::string& kind, vec2 at, float yaw = 0.0f);
  void Coin(vec2 at) { coins.push_back({{"position", Point3(at)}}); }
  void Gift(vec2 at) { gifts.push_back({{"position", Point3(at)}}); }
  void Parked(vec2 at, float yaw, bool van = false);
  void Water(vec2 at, glm::vec3 size, float base);
  void Barrier(const std::string& name, vec2 at, float yaw, float width);
  // Where a barrier that opens for the player will stand: kept clear, not built.
  void BarrierSpot(const std::string& name, vec2 at, float yaw, float width);
  // A solid footprint that has no block of its own (a parked car, a hurdle).
  void Solid(vec2 at, vec2 halfExtent, float yaw);
  // Room kept free of pieces placed later (beside a gate), though nothing stands there.
  void Reserve(vec2 at, vec2 halfExtent) { reserved_.push_back({at - halfExtent, at + halfExtent}); }
  bool IsReserved(vec2 p) const;

  // The route with its turns rounded into arcs, as the file stores it.
  std::vector<vec2> Route() const;
  float RouteLength() const;
  // Metres from `p` to the route, and to the nearest solid thing.
  float FromRoute(vec2 p) const;
  float FromSolid(vec2 p) const;
  // Whether something of this half size could stand here: clear of solids by
  // `gap` and of the route by `routeGap`.
  bool Free(vec2 at, vec2 half, float yaw, float gap, float routeGap) const;

  // Where the route comes closer than `gap` to something solid.
  std::vector<std::string> RouteConflicts(float gap) const;

  // A random colour for a parked car, from what cars are really painted.
  glm::vec3 CarColour();

  // Puts every list into the file, after the rules' fields already in `file`.
  void WriteScenery(Json& file) const;

 private:
  std::vector<Footprint> solids_;
  std::vector<Footprint> reserved_;
};

// Turns the route's corner at `i` of `points` into an arc of `radius`
// (limited so that neighbouring arcs never overlap).
std::vector<vec2> RoundCorners(const std::vector<Corner>& corners);
