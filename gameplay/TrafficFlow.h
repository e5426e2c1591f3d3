#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

// The town's moving cars as plain numbers, on the ground plane (x, z): each
// car goes round a closed lane at its own town speed, keeps its distance from
// the car ahead, stops for the player's vehicle in its way, slows for bends
// and waits before a crossing while another car or the player is in it. No
// engine, no physics: the scene moves the cars' bodies to where this says,
// and the same numbers always give the same drive.
class TrafficFlow {
 public:
  struct Car {
    int32_t lane = 0;
    float along = 0.0f;       // metres round the lane from its first point
    float speed = 0.0f;       // metres per second, never backwards
    float cruise = 0.0f;      // its own speed on a clear straight
    int32_t inCrossing = -1;  // the crossing it is in, or -1
    float waited = 0.0f;      // seconds stood still
    int32_t front = -1;       // the car ahead on the same lane, or -1 when alone on it
  };

  // Tuning shared by every car.
  float carLength = 4.3f;
  float gapAtRest = 2.0f;          // bumper to bumper, stopped behind something
  float headwaySeconds = 1.2f;     // of the gap kept at speed
  float acceleration = 2.0f;       // m/s^2 pulling away
  float braking = 6.0f;            // m/s^2 at most
  float bendSpeed = 5.0f;          // m/s through a bend of the lane
  float lookAhead = 24.0f;         // metres of the lane watched for the player
  float playerRadius = 2.6f;       // how near the lane the player's vehicle is in the way
  float waitAtMostSeconds = 4.0f;  // for another car in a crossing; the player is always waited for

  // A closed loop of points in driving order (the last joins the first).
  // Loops of fewer than three points or no length are ignored; returns the
  // lane's index, or -1.
  int32_t AddLane(const std::vector<glm::vec2>& loop);
  // A junction cars wait before while it is taken: everything within `radius`.
  // Lanes and crossings are all added before Populate.
  void AddCrossing(glm::vec2 centre, float radius);
  // `cars[i]` cars on lane i, evenly spread with a seeded jitter, each with a
  // cruise speed near `speed`. A lane gets no more cars than fit on it with
  // room to move; returns how many were placed in all.
  int32_t Populate(const std::vector<int32_t>& cars, uint32_t seed, float speed);

  // One step of `dt` seconds; `player` is the player's vehicle, if any.
  void Step(float dt, std::optional<glm::vec2> player);

  const std::vector<Car>& Cars() const { return cars_; }
  size_t LaneCount() const { return lanes_.size(); }
  float LaneLength(int32_t lane) const { return lanes_[static_cast<size_t>(lane)].length; }
  // Where a car is and which way it faces (unit vector on the ground).
  glm::vec2 PositionOf(const Car& car) const;
  glm::vec2 HeadingOf(const Car& car) const;
  // Whether anything in the crossing keeps cars waiting before it.
  bool CrossingTaken(int32_t crossing) const;

 private:
  struct Span {
    float from = 0.0f, to = 0.0f;  // along the lane; `to` may pass its length
    int32_t crossing = 0;
  };
  struct Lane {
    std::vector<glm::vec2> points;
    std::vector<float> at;        // along the lane at each point
    std::vector<uint8_t> bend;    // whether the segment from point i is part of a bend
    std::vector<Span> crossings;  // in order along the lane
    std::vector<int32_t> order;   // its cars in the order they stand round the loop
    float length = 0.0f;
  };
  struct Crossing {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
  };

  size_t SegmentAt(const Lane& lane, float along) const;
  glm::vec2 PointAt(const Lane& lane, float along) const;
  float Ahead(const Lane& lane, float from, float to) const;  // metres from `from` on to `to`, round the loop
  float SpeedAllowed(size_t index, std::optional<glm::vec2> player) const;
  void FindCrossings(Lane& lane);

  std::vector<Lane> lanes_;
  std::vector<Crossing> crossings_;
  std::vector<Car> cars_;
  std::vector<int32_t> carsIn_;                // per crossing, this step
  std::vector<std::vector<int32_t>> lanesIn_;  // per crossing, the lanes of the cars in it this step
  std::vector<float> allowed_;                 // per car, this step; kept to spare an allocation a frame
  std::vector<uint8_t> playerInCrossing_;
};
