/*
 * Draws a town by adding boxes and painted lines to a Sketch, placed by the grid's junctions.
 * DrawTown first fixes the wall's corners, `lo` and `hi`, then adds ground, walls, streets,
 * markings and finally the blocks, whose outer ring is fitted to those same corners. The random
 * choices come from the sketch's one generator, so adding or moving a draw changes what is drawn
 * after it. ParkAlongKerbs asks the sketch where there is room, so it has to run once the route
 * and the other solid pieces are in place.
 */
#include "StreetGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// The layers differ in height so that the upper ones show: pavement 0.15, the lawn in Park 0.17,
// kerbs 0.18.
constexpr float kPavementHeight = 0.15f;
constexpr float kKerbHeight = 0.18f;
constexpr float kSetBack = 3.0f;  // pavement between kerb and buildings

const glm::vec3 kFacades[] = {{0.78f, 0.72f, 0.62f}, {0.62f, 0.68f, 0.74f}, {0.74f, 0.58f, 0.5f},
                              {0.85f, 0.82f, 0.74f}, {0.55f, 0.6f, 0.58f},  {0.7f, 0.64f, 0.72f},
                              {0.88f, 0.78f, 0.6f},  {0.66f, 0.52f, 0.44f}, {0.8f, 0.8f, 0.82f}};
const glm::vec3 kYellow{1.0f, 0.8f, 0.1f};

void Pavement(Sketch& s, vec2 centre, float side) {
  s.Block("pavement", centre, {side, kPavementHeight, side});
  // Half a kerb's width in from the edge, so the 0.3 m kerb ends flush with the pavement. The last
  // two kerbs are 0.6 m shorter, to fit between the first two without overlapping at the corners.
  const float h = side * 0.5f - 0.15f;
  s.Block("kerb", centre + vec2(0, h), {side, kKerbHeight, 0.3f});
  s.Block("kerb", centre + vec2(0, -h), {side, kKerbHeight, 0.3f});
  s.Block("kerb", centre + vec2(h, 0), {0.3f, kKerbHeight, side - 0.6f});
  s.Block("kerb", centre + vec2(-h, 0), {0.3f, kKerbHeight, side - 0.6f});
}

void Park(Sketch& s, vec2 centre, float side) {
  Pavement(s, centre, side);
  s.Block("grass", centre, {side - 2.0f * kSetBack, 0.17f, side - 2.0f * kSetBack});
  // A pavilion and a kiosk: something to see over the lawn.
  s.Block("building", centre + vec2(s.random.Between(-6, 6), s.random.Between(-6, 6)), {8, 4, 8}, 0,
          "Pavilion", glm::vec3(0.9f, 0.88f, 0.82f));
}

// Zebra stripes across a street, just before a junction.
void Crossing(Sketch& s, vec2 at, vec2 along, float road) {
  const vec2 across(along.y, -along.x);
  // On a 14 m road the stripes are centred from -5.5 to 5.3 in steps of 1.2, ten in all, which
  // leaves a bare strip beside each kerb.
  for (float x = -road * 0.5f + 1.5f; x <= road * 0.5f - 1.5f; x += 1.2f) {
    const vec2 c = at + across * x;
    s.Line(c - along * 1.5f, c + along * 1.5f, 0.5f);
  }
}

}  // namespace

void DrawBuildings(Sketch& s, vec2 centre, vec2 size, float minHeight, float maxHeight) {
  const bool alongX = size.x >= size.y;
  const float length = alongX ? size.x : size.y;
  const float depth = alongX ? size.y : size.x;
  // A 40 m row gives between 40 / 20 = 2 and 40 / 12 = 3.3, so two or three buildings. The max
  // keeps one building on a row shorter than the drawn length.
  int count = std::max(1, static_cast<int>(length / s.random.Between(12.0f, 20.0f)));
  float at = -length * 0.5f;
  for (int k = 0; k < count; ++k) {
    const float piece = length / static_cast<float>(count);
    // Every building but the last is a metre shorter than its share of the row, half a metre at
    // each end because the box stays centred in that share.
    const float gap = k + 1 < count ? 1.0f : 0.0f;
    const vec2 mid = alongX ? vec2(at + piece * 0.5f, 0) : vec2(0, at + piece * 0.5f);
    const float d = depth * s.random.Between(0.75f, 1.0f);
    const glm::vec3 sz = alongX ? glm::vec3(piece - gap, s.random.Between(minHeight, maxHeight), d)
                                : glm::vec3(d, s.random.Between(minHeight, maxHeight), piece - gap);
    s.Block("building", centre + mid, sz, 0, "", s.random.Pick(kFacades));
    at += piece;
  }
}

// `gate` is a coordinate on the axis the wall runs along, not a distance from `from`, and the two
// ends may come in either order. A wall from 0 to 100 with a 16 m gate at 50 becomes the pieces 0
// to 42 and 58 to 100.
void Fence(Sketch& s, vec2 from, vec2 to, std::optional<float> gate, float gateWidth) {
  const bool alongX = std::fabs(to.x - from.x) > std::fabs(to.y - from.y);
  const float a = alongX ? std::min(from.x, to.x) : std::min(from.y, to.y);
  const float b = alongX ? std::max(from.x, to.x) : std::max(from.y, to.y);
  const float fixed = alongX ? from.y : from.x;
  auto piece = [&](float p0, float p1) {
    // Drops slivers and negative lengths, which arise when the gate reaches an end of the wall.
    if (p1 - p0 < 0.1f) return;
    const float m = (p0 + p1) * 0.5f;
    if (alongX)
      s.Block("wall", {m, fixed}, {p1 - p0, 3, 0.5f});
    else
      s.Block("wall", {fixed, m}, {0.5f, 3, p1 - p0});
  };
  if (gate) {
    piece(a, *gate - gateWidth * 0.5f);
    piece(*gate + gateWidth * 0.5f, b);
  } else {
    piece(a, b);
  }
}

void DrawTown(Sketch& s, const StreetGrid& g, const std::function<BlockUse(int, int)>& use,
              std::optional<float> northGateX) {
  const float half = g.road * 0.5f;
  // The wall stands a pitch less half a road beyond the outermost junctions: 60 - 7 = 53 m by
  // default. That leaves the outer ring 46 m deep, the same as an inner block.
  const vec2 lo = g.Node(g.iMin, g.jMin) - vec2(g.pitch - half);
  const vec2 hi = g.Node(g.iMax, g.jMax) + vec2(g.pitch - half);
  s.Block("ground", (lo + hi) * 0.5f, {hi.x - lo.x + 10.0f, 1.0f, hi.y - lo.y + 10.0f}, 0, "Ground",
          std::nullopt, -1.0f);
  // A wall round the town, so nobody drives off the edge of the world.
  Fence(s, {lo.x - 0.5f, lo.y - 0.25f}, {hi.x + 0.5f, lo.y - 0.25f}, std::nullopt, 0);
  // The north and south walls run 0.5 m past the corners, the thickness of a wall, so they close
  // the ends of the side walls. The gate leaves a metre free on each side of the road.
  Fence(s, {lo.x - 0.5f, hi.y + 0.25f}, {hi.x + 0.5f, hi.y + 0.25f}, northGateX, g.road + 2.0f);
  Fence(s, {lo.x - 0.25f, lo.y}, {lo.x - 0.25f, hi.y}, std::nullopt, 0);
  Fence(s, {hi.x + 0.25f, lo.y}, {hi.x + 0.25f, hi.y}, std::nullopt, 0);
  // The street out through the outer ring to the gate.
  if (northGateX) {
    const float from = g.Node(0, g.jMax).y + half;
    s.Block("road", {*northGateX, (from + hi.y) * 0.5f}, {g.road, 0.01f, hi.y - from});
  }

  // Streets: north-south ones run the whole way, east-west ones between them.
  const float zFrom = g.Node(0, g.jMin).y - half, zTo = g.Node(0, g.jMax).y + half;
  for (int i = g.iMin; i <= g.iMax; ++i) {
    const float x = g.Node(i, 0).x;
    s.Block("road", {x, (zFrom + zTo) * 0.5f}, {g.road, 0.01f, zTo - zFrom});
    for (int j = g.jMin; j < g.jMax; ++j) {
      // Lane markings stop 2 m short of the junction's edge, so with the default sizes they run
      // from 9 to 51 m between two nodes.
      const float z0 = g.Node(i, j).y + half + 2.0f, z1 = g.Node(i, j + 1).y - half - 2.0f;
      s.Line({x, z0}, {x, z1}, 0.15f, 3.0f, 3.0f);
      s.Line({x - half + 0.4f, z0}, {x - half + 0.4f, z1}, 0.12f);
      s.Line({x + half - 0.4f, z0}, {x + half - 0.4f, z1}, 0.12f);
    }
  }
  for (int j = g.jMin; j <= g.jMax; ++j) {
    const float z = g.Node(0, j).y;
    for (int i = g.iMin; i < g.iMax; ++i) {
      // East-west asphalt fills only the space between the north-south streets, 7 to 53 m by
      // default, so no two road boxes overlap at a junction.
      const float x0 = g.Node(i, j).x + half, x1 = g.Node(i + 1, j).x - half;
      s.Block("road", {(x0 + x1) * 0.5f, z}, {x1 - x0, 0.01f, g.road});
      s.Line({x0 + 2.0f, z}, {x1 - 2.0f, z}, 0.15f, 3.0f, 3.0f);
      s.Line({x0 + 2.0f, z - half + 0.4f}, {x1 - 2.0f, z - half + 0.4f}, 0.12f);
      s.Line({x0 + 2.0f, z + half - 0.4f}, {x1 - 2.0f, z + half - 0.4f}, 0.12f);
    }
  }
  // Crossings at a few junctions, and a yellow box at the busiest.
  for (int i = g.iMin; i <= g.iMax; ++i)
    for (int j = g.jMin; j <= g.jMax; ++j) {
      if (!s.random.Chance(0.35)) continue;
      const vec2 n = g.Node(i, j);
      // A crossing is drawn only where the street leads on to another junction, so none faces the
      // outer ring.
      if (j < g.jMax) Crossing(s, n + vec2(0, half + 3.5f), {0, 1}, g.road);
      if (i < g.iMax) Crossing(s, n + vec2(half + 3.5f, 0), {1, 0}, g.road);
      if (s.random.Chance(0.3)) {
        s.Line(n + vec2(-half + 1, -half + 1), n + vec2(half - 1, half - 1), 0.2f, 0, 0, kYellow);
        s.Line(n + vec2(-half + 1, half - 1), n + vec2(half - 1, -half + 1), 0.2f, 0, 0, kYellow);
      }
    }

  // Blocks, with one ring beyond the outermost streets.
  const float side = g.Interior();
  for (int i = g.iMin - 1; i <= g.iMax; ++i)
    for (int j = g.jMin - 1; j <= g.jMax; ++j) {
      // Junctions 0 to 2 enclose blocks 0 and 1, so -1 and 2 are the ring. `use` is never asked
      // about ring blocks, which spares callers from handling those indices.
      const bool outer = i < g.iMin || i >= g.iMax || j < g.jMin || j >= g.jMax;
      const BlockUse u = outer ? BlockUse::Buildings : use(i, j);
      if (u == BlockUse::Kept) continue;
      vec2 size;
      const vec2 c = g.BlockWithinWall(i, j, lo, hi, size);
      if (u == BlockUse::Park && !outer) {
        Park(s, c, side);
        continue;
      }
      s.Block("pavement", c, {size.x, kPavementHeight, size.y});
      DrawBuildings(s, c, size - vec2(2.0f * kSetBack), 7.0f, outer ? 30.0f : 24.0f);
    }
}

void ParkAlongKerbs(Sketch& s, const StreetGrid& g, float share, vec2 keepClear, float clearRadius) {
  const float half = g.road * 0.5f;
  const float kerbLane = half - 1.35f;
  auto along = [&](vec2 from, vec2 to) {
    const vec2 dir = glm::normalize(to - from);
    const vec2 right(dir.y, -dir.x);
    const float length = glm::distance(from, to);
    // Keeping 14 m from both nodes leaves the junctions open. On a 60 m street the places are at
    // 14, 20.2, 26.4, 32.6, 38.8 and 45, on both sides.
    for (float t = 14.0f; t < length - 14.0f; t += 6.2f)
      for (float sideSign : {1.0f, -1.0f}) {
        if (!s.random.Chance(share)) continue;
        const vec2 at = from + dir * t + right * (kerbLane * sideSign);
        if (glm::distance(at, keepClear) < clearRadius) continue;
        // Cars on the right face along the street and those on the left face back, each the way
        // its own side drives.
        const float yaw = YawOf(sideSign > 0 ? dir : -dir);
        if (s.Free(at, {0.9f, 2.15f}, yaw, 0.5f, 2.6f)) s.Parked(at, yaw, s.random.Chance(0.15));
      }
  };
  for (int i = g.iMin; i <= g.iMax; ++i)
    for (int j = g.jMin; j < g.jMax; ++j) along(g.Node(i, j), g.Node(i, j + 1));
  for (int j = g.jMin; j <= g.jMax; ++j)
    for (int i = g.iMin; i < g.iMax; ++i) along(g.Node(i, j), g.Node(i + 1, j));
}

vec2 StreetGrid::BlockWithinWall(int i, int j, vec2 lo, vec2 hi, vec2& size) const {
  const float half = road * 0.5f;
  vec2 c = BlockCentre(i, j);
  size = vec2(Interior());
  // The four cases are independent, so a corner block is fitted on both axes. Each takes the strip
  // from the wall to the near edge of the outermost street; with that street at 0 and the wall at
  // -53, the block spans -53 to -7 and is centred on -30.
  if (i < iMin) {
    c.x = (lo.x + Node(iMin, 0).x - half) * 0.5f;
    size.x = Node(iMin, 0).x - half - lo.x;
  }
  if (i >= iMax) {
    c.x = (hi.x + Node(iMax, 0).x + half) * 0.5f;
    size.x = hi.x - Node(iMax, 0).x - half;
  }
  if (j < jMin) {
    c.y = (lo.y + Node(0, jMin).y - half) * 0.5f;
    size.y = Node(0, jMin).y - half - lo.y;
  }
  if (j >= jMax) {
    c.y = (hi.y + Node(0, jMax).y + half) * 0.5f;
    size.y = hi.y - Node(0, jMax).y - half;
  }
  return c;
}
