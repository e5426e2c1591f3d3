/*
 * Collects one level's scenery as lists of JSON pieces, and beside them the footprints of the
 * solid ones. The route is kept as corners and rounded afresh at each query, so corners added
 * later change later answers. To place a piece, a caller asks whether the spot is free and then
 * adds it, which records its footprint for the next question; a piece is tested only against what
 * came before it. Once placing is done, the route can be checked against the footprints and
 * everything written out.
 */
#include "Sketch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kArcStepDegrees = 15.0f;

// An axis-aligned box round the turned rectangle, exact at right angles and larger between. A van
// of half-size (1.0, 2.5) covers (2.5, 1.0) at yaw 90 but about (2.47, 2.47) at 45.
Footprint FootprintOf(vec2 at, vec2 half, float yaw) {
  const vec2 f = Heading(yaw);
  const vec2 r(f.y, -f.x);  // right of forward, in plan
  const vec2 extent = glm::abs(r) * half.x + glm::abs(f) * half.y;
  return {at - extent, at + extent};
}

// Clamping t keeps the nearest point on the segment; a segment of no length counts as its point a.
float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

}  // namespace

vec2 Heading(float yawDegrees) {
  const float r = yawDegrees * kPi / 180.0f;
  return {std::sin(r), std::cos(r)};
}

// The inverse of Heading, kept from 0 to below 360: (-1, 0) gives -90, then 270. An angle such as
// 359.97 rounds to 360 and becomes 0, so one direction has one value.
float YawOf(vec2 d) {
  float yaw = std::atan2(d.x, d.y) * 180.0f / kPi;
  if (yaw < 0.0f) yaw += 360.0f;
  return static_cast<float>(Rounded(yaw, 1)) == 360.0f ? 0.0f : static_cast<float>(Rounded(yaw, 1));
}

vec2 Turned(vec2 local, vec2 forward) {
  const vec2 right(forward.y, -forward.x);
  return right * local.x + forward * local.y;
}

Json Point3(vec2 p, float y) { return Json::array({Rounded(p.x), Rounded(y), Rounded(p.y)}); }

Json Colour(const glm::vec3& c) { return Json::array({Rounded(c.r), Rounded(c.g), Rounded(c.b)}); }

void Sketch::Block(const std::string& kind, vec2 at, glm::vec3 size, float yaw, const std::string& name,
                   std::optional<glm::vec3> color, float base) {
  Json b;
  b["kind"] = kind;
  if (!name.empty()) b["name"] = name;
  b["position"] = Point3(at, base);
  if (yaw != 0.0f) b["yaw"] = Rounded(yaw, 1);
  b["size"] = Json::array({Rounded(size.x), Rounded(size.y), Rounded(size.z)});
  if (color) b["color"] = Colour(*color);
  blocks.push_back(std::move(b));
  const bool flat = kind == "ground" || kind == "grass" || kind == "road" || kind == "marking";
  // A full footprint would block the lane a crane spans, so each leg gets its own 0.8 m square,
  // flush with the crane's outer edge.
  if (kind == "crane") {
    // Only its legs stand on the ground.
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        Solid(at + Turned({sx * (size.x * 0.5f - 0.4f), sz * (size.z * 0.5f - 0.4f)}, Heading(yaw)),
              vec2(0.4f), yaw);
  } else if (!flat && base + size.y > 0.05f && base < 2.5f) {
    // Only what rises above 5 cm and starts below 2.5 m is in the way: a 0.01 m pavement and a
    // container on top of another are not.
    Solid(at, vec2(size.x, size.z) * 0.5f, yaw);
  }
}

void Sketch::Line(vec2 from, vec2 to, float width, float dash, float gap, std::optional<glm::vec3> color) {
  Json l;
  l["from"] = Point3(from);
  l["to"] = Point3(to);
  if (width != 0.15f) l["width"] = Rounded(width);
  if (dash > 0.0f) {
    l["dash"] = Rounded(dash);
    l["gap"] = Rounded(gap);
  }
  if (color) l["color"] = Colour(*color);
  lines.push_back(std::move(l));
}

void Sketch::Hurdle(const std::string& kind, vec2 at, float yaw) {
  Json h;
  h["kind"] = kind;
  h["position"] = Point3(at);
  if (yaw != 0.0f) h["yaw"] = Rounded(yaw, 1);
  hurdles.push_back(std::move(h));
  // The same half-sizes that PlaceHurdles tests with Free; change both together.
  const vec2 half = kind == "cone" ? vec2(0.23f) : kind == "barrier" ? vec2(1.0f, 0.18f) : vec2(0.8f, 0.3f);
  Solid(at, half, yaw);
}

void Sketch::Parked(vec2 at, float yaw, bool van) {
  Json v;
  if (van) v["model"] = "van";
  v["position"] = Point3(at);
  v["yaw"] = Rounded(yaw, 1);
  v["color"] = Colour(CarColour());
  vehicles.push_back(std::move(v));
  Solid(at, van ? vec2(1.0f, 2.5f) : vec2(0.9f, 2.15f), yaw);
}

// Water, barriers and barrier spots record no footprint, so Free and RouteConflicts do not see
// them.
void Sketch::Water(vec2 at, glm::vec3 size, float base) {
  water.push_back({{"position", Point3(at, base)},
                   {"size", Json::array({Rounded(size.x), Rounded(size.y), Rounded(size.z)})}});
}

void Sketch::Barrier(const std::string& name, vec2 at, float yaw, float width) {
  Json a;
  a["name"] = name;
  a["position"] = Point3(at);
  a["yaw"] = Rounded(yaw, 1);
  a["size"] = Json::array({Rounded(width), 3, 2});
  a["clip"] = "barrier_open";
  a["clipLength"] = 1.5;
  animTriggers.push_back(std::move(a));
}

void Sketch::BarrierSpot(const std::string& name, vec2 at, float yaw, float width) {
  barrierSpots.push_back(
      {{"name", name}, {"position", Point3(at)}, {"yaw", Rounded(yaw, 1)}, {"width", Rounded(width)}});
}

void Sketch::Solid(vec2 at, vec2 half, float yaw) { solids_.push_back(FootprintOf(at, half, yaw)); }

// Looks at reserved places only, not at solids; a point on the edge counts as inside.
bool Sketch::IsReserved(vec2 p) const {
  for (const Footprint& f : reserved_)
    if (f.DistanceTo(p) <= 0.0f) return true;
  return false;
}

std::vector<vec2> Sketch::Route() const { return RoundCorners(corners); }

float Sketch::RouteLength() const {
  const std::vector<vec2> r = Route();
  float length = 0.0f;
  for (size_t i = 1; i < r.size(); ++i) length += glm::distance(r[i - 1], r[i]);
  return length;
}

float Sketch::FromRoute(vec2 p) const {
  const std::vector<vec2> r = Route();
  float best = 1e9f;
  for (size_t i = 1; i < r.size(); ++i) best = std::min(best, SegmentDistance(p, r[i - 1], r[i]));
  return best;
}

float Sketch::FromSolid(vec2 p) const {
  float best = 1e9f;
  for (const Footprint& f : solids_) best = std::min(best, f.DistanceTo(p));
  return best;
}

// Tests the box against the solid and reserved boxes, then against the route. Boxes closer than
// `gap` on both axes fail. `routeGap` is measured from the route's middle line, so it must include
// half the vehicle's width.
bool Sketch::Free(vec2 at, vec2 half, float yaw, float gap, float routeGap) const {
  const Footprint mine = FootprintOf(at, half, yaw);
  std::vector<Footprint> taken = solids_;
  taken.insert(taken.end(), reserved_.begin(), reserved_.end());
  for (const Footprint& f : taken)
    if (mine.min.x < f.max.x + gap && mine.max.x > f.min.x - gap && mine.min.y < f.max.y + gap &&
        mine.max.y > f.min.y - gap)
      return false;
  // The route must miss the footprint grown by the gap on every side.
  const std::vector<vec2> r = Route();
  for (size_t i = 1; i < r.size(); ++i) {
    const float len = glm::distance(r[i - 1], r[i]);
    const int steps = std::max(1, static_cast<int>(len / 0.5f));
    for (int k = 0; k <= steps; ++k) {
      const vec2 p = glm::mix(r[i - 1], r[i], static_cast<float>(k) / static_cast<float>(steps));
      if (mine.DistanceTo(p) < routeGap) return false;
    }
  }
  return true;
}

glm::vec3 Sketch::CarColour() {
  static const glm::vec3 kPaints[] = {{0.85f, 0.85f, 0.88f}, {0.15f, 0.15f, 0.18f}, {0.6f, 0.1f, 0.1f},
                                      {0.2f, 0.35f, 0.6f},   {0.3f, 0.5f, 0.35f},   {0.75f, 0.7f, 0.2f},
                                      {0.55f, 0.56f, 0.6f},  {0.9f, 0.45f, 0.1f},   {0.45f, 0.2f, 0.5f}};
  return random.Pick(kPaints);
}

void Sketch::WriteScenery(Json& file) const {
  std::vector<vec2> route = Route();
  Json r = Json::array();
  for (vec2 p : route) r.push_back(Point3(p));
  file["hintRoute"] = r;
  auto put = [&](const char* key, const std::vector<Json>& list) {
    if (!list.empty()) file[key] = list;
  };
  put("blocks", blocks);
  put("lines", lines);
  put("hurdles", hurdles);
  put("coins", coins);
  put("gifts", gifts);
  put("water", water);
  put("vehicles", vehicles);
  put("animTriggers", animTriggers);
  put("barriers", barrierSpots);  // the gates the toll barriers stand in
}

// Replaces each inner corner with points on an arc that touches both legs; the first and last
// corners stay as they are, whatever their radius.
std::vector<vec2> RoundCorners(const std::vector<Corner>& corners) {
  std::vector<vec2> out;
  if (corners.empty()) return out;
  out.push_back(corners.front().at);
  float usedIn = 0.0f;  // of the leg into the next corner, by the arc before it
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    const vec2 a = corners[i - 1].at, c = corners[i].at, b = corners[i + 1].at;
    const vec2 in = c - a, outDir = b - c;
    const float lin = glm::length(in), lout = glm::length(outDir);
    // The angle between the two directions, 0 for straight on. Rounding can push the cosine just
    // past 1, where acos gives NaN, hence the clamp.
    const float turn = (lin > 0 && lout > 0)
                           ? std::acos(std::clamp(glm::dot(in, outDir) / (lin * lout), -1.0f, 1.0f))
                           : 0.0f;
    // This also keeps a turn near zero away from the division by its tangent below.
    if (corners[i].radius <= 0.0f || turn < 0.02f) {
      out.push_back(c);
      usedIn = 0.0f;
      continue;
    }
    // An arc may use what the previous arc left of the leg in, and half the
    // leg out (all of it but a metre when the route ends there), so arcs
    // never overlap.
    const bool last = i + 2 == corners.size();
    // The arc touches each leg this far from the corner. A right angle of radius 12 wants 12 m;
    // with 16 m in, 4 of them used, and 20 m out to a corner that is not the last, the limits are
    // 12 and 10, so it gets 10.
    float tangent = corners[i].radius * std::tan(turn * 0.5f);
    tangent = std::min({tangent, lin - usedIn, last ? lout - 1.0f : lout * 0.5f});
    // A last leg under a metre makes the limit negative; at zero the arc shrinks to the corner
    // itself.
    tangent = std::max(tangent, 0.0f);
    usedIn = tangent;
    // The radius that fits the shortened tangent, or the arc would not meet the legs.
    const float radius = tangent / std::tan(turn * 0.5f);
    const vec2 u = in / lin, v = outDir / lout;
    const vec2 start = c - u * tangent;
    // Positive for a left turn, negative for a right one; the normal then points to the inside of
    // the bend.
    const float side = (u.x * v.y - u.y * v.x) > 0.0f ? 1.0f : -1.0f;
    const vec2 normal = vec2(-u.y, u.x) * side;
    const vec2 centre = start + normal * radius;
    // Steps of at most 15 degrees: a turn of 50 degrees takes 4 steps and 5 points.
    const int steps = std::max(2, static_cast<int>(std::ceil(turn * 180.0f / kPi / kArcStepDegrees)));
    const vec2 from = start - centre;
    for (int k = 0; k <= steps; ++k) {
      const float angle = side * turn * static_cast<float>(k) / static_cast<float>(steps);
      const float cs = std::cos(angle), sn = std::sin(angle);
      out.push_back(centre + vec2(from.x * cs - from.y * sn, from.x * sn + from.y * cs));
    }
  }
  if (corners.size() > 1) out.push_back(corners.back().at);
  return out;
}

// Reports each solid at most once, at the first sampled point of the route that is closer than
// `gap`. Legs are numbered by the rounded route's points, not by its corners. Reserved places are
// not checked.
std::vector<std::string> Sketch::RouteConflicts(float gap) const {
  std::vector<std::string> out;
  const std::vector<vec2> r = Route();
  for (size_t n = 0; n < solids_.size(); ++n) {
    const Footprint& f = solids_[n];
    for (size_t i = 1; i < r.size(); ++i) {
      const float len = glm::distance(r[i - 1], r[i]);
      const int steps = std::max(1, static_cast<int>(len / 0.25f));
      bool hit = false;
      for (int k = 0; k <= steps && !hit; ++k) {
        const vec2 p = glm::mix(r[i - 1], r[i], static_cast<float>(k) / static_cast<float>(steps));
        if (f.DistanceTo(p) < gap) {
          out.push_back("route leg " + std::to_string(i - 1) + " passes (" + std::to_string(p.x) + ", " +
                        std::to_string(p.y) + ") within " + std::to_string(gap) + " m of a solid at (" +
                        std::to_string((f.min.x + f.max.x) * 0.5f) + ", " +
                        std::to_string((f.min.y + f.max.y) * 0.5f) + ")");
          hit = true;
        }
      }
      if (hit) break;
    }
  }
  return out;
}
