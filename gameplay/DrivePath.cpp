/*
 * Measures a polyline once and then answers questions about it. The constructor adds up the
 * distance to each point and derives the bends from those stations; the queries only read the
 * result. Project turns a position into a station, the measure that PointAt and SpeedForBends take
 * as input.
 */
#include "gameplay/DrivePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

DrivePath::DrivePath(std::vector<glm::vec3> points) : points_(std::move(points)) {
  stations_.assign(points_.size(), 0.0f);
  for (size_t i = 1; i < points_.size(); ++i)
    stations_[i] = stations_[i - 1] + glm::distance(points_[i - 1], points_[i]);
  // The bends are the line's own: worked out once, not on every frame a driver looks ahead.
  for (size_t i = 1; i + 1 < points_.size(); ++i) {
    const glm::vec3 in = points_[i] - points_[i - 1], out = points_[i + 1] - points_[i];
    const float lin = glm::length(in), lout = glm::length(out);
    // A repeated point makes a leg of no length, which has no direction to measure a turn from.
    if (lin <= 0.0f || lout <= 0.0f) continue;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. Legs of 10
    // m and 20 m at a right angle give a radius of 0.5 * 10 / tan(45°) = 5 m.
    const float turn = std::acos(std::clamp(glm::dot(in, out) / (lin * lout), -1.0f, 1.0f));
    if (turn < 0.05f) continue;
    // The arc that fits the shorter half of the two legs.
    bends_.push_back({stations_[i], 0.5f * std::min(lin, lout) / std::tan(0.5f * turn)});
  }
}

DrivePath::OnPath DrivePath::Project(const glm::vec3& point, size_t first, size_t last) const {
  OnPath best;
  best.distance = std::numeric_limits<float>::max();
  const glm::vec3 p{point.x, 0.0f, point.z};
  for (size_t i = first; i <= last && i + 1 < points_.size(); ++i) {
    const glm::vec3 a = points_[i], ab = points_[i + 1] - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const float d = glm::distance(p, a + ab * t);
    // The strict test keeps the earlier segment on a tie; an empty range leaves distance at the
    // largest float.
    if (d < best.distance) best = {stations_[i] + t * std::sqrt(length2), d, i};
  }
  return best;
}

glm::vec3 DrivePath::PointAt(float station) const {
  for (size_t i = 0; i + 1 < points_.size(); ++i)
    if (station <= stations_[i + 1]) {
      const float length = stations_[i + 1] - stations_[i];
      const float t = length > 0.0f ? (station - stations_[i]) / length : 0.0f;
      // A station before the start gives the first point.
      return glm::mix(points_[i], points_[i + 1], std::max(t, 0.0f));
    }
  const size_t n = points_.size();
  if (n == 0) return glm::vec3(0.0f);
  if (n == 1) return points_[0];
  const glm::vec3 last = points_[n - 1] - points_[n - 2];
  const float length = glm::length(last);
  return points_[n - 1] + (length > 0.0f ? last / length : glm::vec3(0, 0, 1)) * (station - stations_[n - 1]);
}

float DrivePath::SpeedForBends(float station, float speed, float cornerGrip, float braking, float horizon,
                               float slowestBend) const {
  float allowed = speed;
  auto bend = std::lower_bound(bends_.begin(), bends_.end(), station,
                               [](const Bend& b, float at) { return b.station - at < 0.0f; });
  for (; bend != bends_.end(); ++bend) {
    const float ahead = bend->station - station;
    if (ahead > horizon) break;
    const float fastest = std::max(slowestBend, std::sqrt(cornerGrip * bend->radius));
    // The speed from which braking still reaches `fastest` at the bend: 5 m/s, 18 m ahead at 4
    // m/s², allows sqrt(25 + 144) = 13 m/s.
    allowed = std::min(allowed, std::sqrt(fastest * fastest + 2.0f * braking * ahead));
  }
  return allowed;
}
