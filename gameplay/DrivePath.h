#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

// A line on the ground (y = 0) for the autopilot to follow: its points and
// how far along it (metres) each one lies. A plain value: no scene, no state
// beyond the line itself.
class DrivePath {
 public:
  // Where a point is in relation to the line.
  struct OnPath {
    float station = 0.0f;   // metres along the line
    float distance = 0.0f;  // metres off it
    size_t segment = 0;     // the segment it lies beside
  };

  DrivePath() = default;
  explicit DrivePath(std::vector<glm::vec3> points);

  size_t PointCount() const { return points_.size(); }
  size_t LastSegment() const { return points_.size() < 2 ? 0 : points_.size() - 2; }
  // Metres along the line at its end.
  float EndStation() const { return stations_.empty() ? 0.0f : stations_.back(); }

  // The nearest place on segments first..last (flattened onto the ground).
  OnPath Project(const glm::vec3& point, size_t first, size_t last) const;
  // The point `station` metres along. Past the end the line carries on
  // straight, so a driver has something ahead to aim at while it rolls into a bay.
  glm::vec3 PointAt(float station) const;
  // The fastest a vehicle at `station` may go (up to `speed`, m/s) to take
  // every bend within `horizon` metres ahead with `cornerGrip` m/s² sideways,
  // no slower than `slowestBend`, braking at `braking` m/s².
  float SpeedForBends(float station, float speed, float cornerGrip, float braking, float horizon,
                      float slowestBend) const;

 private:
  // A point where the line turns enough to slow for: how far along it lies
  // and the radius of the arc that fits it (metres).
  struct Bend {
    float station = 0.0f;
    float radius = 0.0f;
  };

  std::vector<glm::vec3> points_;
  std::vector<float> stations_;
  std::vector<Bend> bends_;  // in order along the line
};
