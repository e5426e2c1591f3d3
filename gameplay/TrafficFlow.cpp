#include "gameplay/TrafficFlow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace {

constexpr float kBendDegrees = 8.0f;     // a turn at a point sharper than this starts a bend
constexpr float kBendSegment = 10.0f;    // only short segments are part of a bend
constexpr float kCrossingSample = 0.5f;  // metres between the tests of a lane against a crossing
constexpr float kStopBeforeLine = 1.0f;  // the front bumper stops this far before a crossing
constexpr float kSpeedLook = 30.0f;      // metres ahead the bends and crossings are looked for
constexpr float kPlayerSample = 1.5f;    // metres between the tests of the lane ahead against the player

// A small generator of our own, so a seed gives the same cars on every
// compiler and library.
uint32_t NextRandom(uint32_t& state) {
  state += 0x9E3779B9u;
  uint32_t z = state;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

float Unit(uint32_t& state) { return static_cast<float>(NextRandom(state) >> 8) / 16777216.0f; }

float TurnDegrees(glm::vec2 in, glm::vec2 out) {
  const float c = std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

}  // namespace

int32_t TrafficFlow::AddLane(const std::vector<glm::vec2>& loop) {
  if (loop.size() < 3) return -1;
  Lane lane;
  lane.points = loop;
  const size_t n = loop.size();
  lane.at.resize(n);
  float length = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    lane.at[i] = length;
    length += glm::distance(loop[i], loop[(i + 1) % n]);
  }
  if (!(length > 1.0f)) return -1;
  lane.length = length;
  lane.bend.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 before = loop[i] - loop[(i + n - 1) % n];
    const glm::vec2 self = loop[(i + 1) % n] - loop[i];
    const glm::vec2 after = loop[(i + 2) % n] - loop[(i + 1) % n];
    if (glm::length(self) >= kBendSegment || glm::length(before) <= 0.0f || glm::length(after) <= 0.0f ||
        glm::length(self) <= 0.0f)
      continue;
    lane.bend[i] = TurnDegrees(before, self) > kBendDegrees || TurnDegrees(self, after) > kBendDegrees;
  }
  lanes_.push_back(std::move(lane));
  return static_cast<int32_t>(lanes_.size() - 1);
}

void TrafficFlow::AddCrossing(glm::vec2 centre, float radius) { crossings_.push_back({centre, radius}); }

// The stretches of the lane within each crossing, found by walking it.
void TrafficFlow::FindCrossings(Lane& lane) {
  lane.crossings.clear();
  const int samples = static_cast<int>(std::ceil(lane.length / kCrossingSample));
  for (size_t c = 0; c < crossings_.size(); ++c) {
    const Crossing& crossing = crossings_[c];
    auto inside = [&](int k) {
      return glm::distance(PointAt(lane, static_cast<float>(k) * kCrossingSample), crossing.centre) <
             crossing.radius;
    };
    int start = 0;
    while (start < samples && inside(start)) ++start;
    if (start == samples) continue;  // a lane wholly inside a crossing has nothing to wait for
    bool in = false;
    float from = 0.0f;
    for (int k = start; k <= start + samples; ++k) {
      const bool now = inside(k % samples);
      const float along = static_cast<float>(k) * kCrossingSample;
      if (now && !in) from = along;
      if (!now && in)
        lane.crossings.push_back({std::fmod(from, lane.length), std::fmod(from, lane.length) + (along - from),
                                  static_cast<int32_t>(c)});
      in = now;
    }
  }
  std::sort(lane.crossings.begin(), lane.crossings.end(),
            [](const Span& a, const Span& b) { return a.from < b.from; });
}

int32_t TrafficFlow::Populate(const std::vector<int32_t>& cars, uint32_t seed, float speed) {
  // Where each lane runs through each crossing, now that both are known.
  for (Lane& lane : lanes_) FindCrossings(lane);
  uint32_t state = seed;
  int32_t placed = 0;
  for (size_t l = 0; l < lanes_.size() && l < cars.size(); ++l) {
    Lane& lane = lanes_[l];
    const float room = carLength + gapAtRest + 1.0f;
    const int32_t fit = static_cast<int32_t>(std::floor(lane.length / room));
    const int32_t count = std::clamp(cars[l], 0, fit);
    if (count == 0) continue;
    const float spacing = lane.length / static_cast<float>(count);
    const float jitter = std::max(0.0f, spacing - room) * 0.4f;
    const float offset = Unit(state) * spacing;
    for (int32_t k = 0; k < count; ++k) {
      Car car;
      car.lane = static_cast<int32_t>(l);
      car.along = std::fmod(offset + spacing * static_cast<float>(k) + jitter * Unit(state), lane.length);
      car.cruise = speed * (0.85f + 0.3f * Unit(state));
      lane.order.push_back(static_cast<int32_t>(cars_.size()));
      cars_.push_back(car);
      ++placed;
    }
  }
  // Cars never pass one another: each keeps the car ahead it started behind.
  for (Lane& lane : lanes_)
    for (size_t k = 0; k < lane.order.size() && lane.order.size() > 1; ++k)
      cars_[static_cast<size_t>(lane.order[k])].front = lane.order[(k + 1) % lane.order.size()];
  carsIn_.assign(crossings_.size(), 0);
  lanesIn_.assign(crossings_.size(), {});
  // Room for as many cars as fit in each crossing, bumper to bumper, so a
  // crossing busier than ever before costs no allocation in the middle of a drive.
  std::vector<size_t> fitIn(crossings_.size(), 0);
  for (const Lane& lane : lanes_)
    for (const Span& span : lane.crossings)
      fitIn[static_cast<size_t>(span.crossing)] +=
          std::min(lane.order.size(), static_cast<size_t>((span.to - span.from) / carLength) + 2);
  for (size_t c = 0; c < crossings_.size(); ++c) lanesIn_[c].reserve(fitIn[c]);
  playerInCrossing_.assign(crossings_.size(), 0);
  return placed;
}

size_t TrafficFlow::SegmentAt(const Lane& lane, float along) const {
  const auto it = std::upper_bound(lane.at.begin(), lane.at.end(), along);
  return it == lane.at.begin() ? 0 : static_cast<size_t>(it - lane.at.begin() - 1);
}

glm::vec2 TrafficFlow::PointAt(const Lane& lane, float along) const {
  along = std::fmod(along, lane.length);
  if (along < 0.0f) along += lane.length;
  const size_t i = SegmentAt(lane, along);
  const size_t next = (i + 1) % lane.points.size();
  const float end = next == 0 ? lane.length : lane.at[next];
  const float span = end - lane.at[i];
  const float t = span > 0.0f ? (along - lane.at[i]) / span : 0.0f;
  return lane.points[i] + (lane.points[next] - lane.points[i]) * t;
}

float TrafficFlow::Ahead(const Lane& lane, float from, float to) const {
  float d = std::fmod(to - from, lane.length);
  if (d < 0.0f) d += lane.length;
  return d;
}

glm::vec2 TrafficFlow::PositionOf(const Car& car) const {
  return PointAt(lanes_[static_cast<size_t>(car.lane)], car.along);
}

// Faces along the lane a little ahead of the car's middle, so it turns into
// a bend as a car does rather than at its corner points.
glm::vec2 TrafficFlow::HeadingOf(const Car& car) const {
  const Lane& lane = lanes_[static_cast<size_t>(car.lane)];
  const glm::vec2 d =
      PointAt(lane, car.along + carLength * 0.4f) - PointAt(lane, car.along - carLength * 0.4f);
  const float l = glm::length(d);
  return l > 1e-4f ? d / l : glm::vec2(0.0f, 1.0f);
}

bool TrafficFlow::CrossingTaken(int32_t crossing) const {
  const size_t c = static_cast<size_t>(crossing);
  return c < carsIn_.size() && (carsIn_[c] > 0 || playerInCrossing_[c]);
}

namespace {

// The speed from which a car still stops within `metres` braking gently, and
// keeps its headway to what is there.
float StoppingSpeed(float metres, float braking, float headway) {
  if (metres <= 0.0f) return 0.0f;
  return std::min(std::sqrt(2.0f * braking * metres), metres / headway);
}

}  // namespace

// The fastest the car may go this step, from the car ahead, the player in
// its way, the bends and the crossing ahead.
float TrafficFlow::SpeedAllowed(size_t index, std::optional<glm::vec2> player) const {
  const Car& car = cars_[index];
  const Lane& lane = lanes_[static_cast<size_t>(car.lane)];
  const float gentle = braking * 0.5f;
  float allowed = car.cruise;

  if (car.front >= 0) {
    const Car& front = cars_[static_cast<size_t>(car.front)];
    const float gap = Ahead(lane, car.along, front.along) - carLength;
    allowed = std::min(allowed, StoppingSpeed(gap - gapAtRest, gentle, headwaySeconds));
  }

  // Bends: slow enough on reaching one.
  {
    size_t seg = SegmentAt(lane, car.along);
    float to = 0.0f;  // metres from the car to the start of segment `seg`
    for (size_t steps = 0; steps < lane.points.size() && to < kSpeedLook; ++steps) {
      if (lane.bend[seg]) {
        allowed = std::min(allowed, std::sqrt(bendSpeed * bendSpeed + 2.0f * gentle * std::max(to, 0.0f)));
        break;
      }
      const size_t next = (seg + 1) % lane.points.size();
      const float end = next == 0 ? lane.length : lane.at[next];
      to = Ahead(lane, car.along, end);
      if (to == 0.0f) to = lane.length;  // at the very end of the loop
      seg = next;
    }
  }

  // The next crossing ahead, when something else is in it.
  for (const Span& span : lane.crossings) {
    const float to = Ahead(lane, car.along, span.from);
    if (car.inCrossing == span.crossing || to > kSpeedLook) continue;
    const size_t c = static_cast<size_t>(span.crossing);
    const bool player = playerInCrossing_[c] != 0;
    bool other = false;
    if (!player && car.waited < waitAtMostSeconds)
      for (const int32_t lane : lanesIn_[c]) other = other || lane != car.lane;
    if (!player && !other) continue;
    const float line = to - carLength * 0.5f - kStopBeforeLine;
    // Too near to stop short: better through than stopped across the line.
    if (line < car.speed * car.speed / (2.0f * braking)) continue;
    allowed = std::min(allowed, StoppingSpeed(line, gentle, headwaySeconds * 0.25f));
    break;
  }

  // The player's vehicle on the lane ahead.
  if (player) {
    const glm::vec2 at = PointAt(lane, car.along);
    if (glm::distance(at, *player) < lookAhead + playerRadius + carLength)
      for (float d = carLength * 0.5f; d <= lookAhead; d += kPlayerSample)
        if (glm::distance(PointAt(lane, car.along + d), *player) < playerRadius) {
          const float gap = d - carLength * 0.5f - 1.0f;
          allowed = std::min(allowed, StoppingSpeed(gap - gapAtRest * 0.5f, gentle, headwaySeconds));
          break;
        }
  }
  return std::max(allowed, 0.0f);
}

void TrafficFlow::Step(float dt, std::optional<glm::vec2> player) {
  if (!(dt > 0.0f)) return;
  std::fill(carsIn_.begin(), carsIn_.end(), 0);
  for (auto& lanes : lanesIn_) lanes.clear();
  for (const Car& car : cars_)
    if (car.inCrossing >= 0) {
      ++carsIn_[static_cast<size_t>(car.inCrossing)];
      lanesIn_[static_cast<size_t>(car.inCrossing)].push_back(car.lane);
    }
  for (size_t c = 0; c < crossings_.size(); ++c)
    playerInCrossing_[c] = player && glm::distance(*player, crossings_[c].centre) < crossings_[c].radius;

  // Every car decides from where all stood at the start of the step.
  allowed_.resize(cars_.size());
  for (size_t i = 0; i < cars_.size(); ++i) allowed_[i] = SpeedAllowed(i, player);
  for (size_t i = 0; i < cars_.size(); ++i) {
    Car& car = cars_[i];
    const Lane& lane = lanes_[static_cast<size_t>(car.lane)];
    const float target = allowed_[i];
    car.speed = target > car.speed ? std::min(target, car.speed + acceleration * dt)
                                   : std::max(target, car.speed - braking * dt);
    // Never into the car ahead, however late it braked.
    float step = car.speed * dt;
    if (car.front >= 0) {
      const Car& front = cars_[static_cast<size_t>(car.front)];
      const float room = Ahead(lane, car.along, front.along) - carLength - 0.5f;
      if (step > room) {
        step = std::max(room, 0.0f);
        car.speed = step / dt;
      }
    }
    car.along = std::fmod(car.along + step, lane.length);
    car.waited = car.speed < 0.1f ? car.waited + dt : 0.0f;
    car.inCrossing = -1;
    for (const Span& span : lane.crossings)
      if ((car.along >= span.from && car.along < span.to) ||
          (car.along + lane.length >= span.from && car.along + lane.length < span.to))
        car.inCrossing = span.crossing;
  }
}
