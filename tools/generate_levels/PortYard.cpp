/*
 * Lays a container yard into a Sketch as blocks, painted lines, water and parked vans, and leads
 * the route into one loading bay. The dock code appends the route's last corners, so the turns
 * before it must be in the sketch by then. The yard code asks its caller what stands in each inner
 * block and leaves a kept one bare, which is where a dock can go. Random choices draw from the
 * sketch's own generator, so adding or reordering a draw changes the later ones.
 */
#include "PortYard.h"

#include <algorithm>
#include <cmath>

#include "Routes.h"

namespace {

const glm::vec3 kBoxColours[] = {{0.15f, 0.4f, 0.7f},  {0.7f, 0.15f, 0.12f}, {0.55f, 0.55f, 0.58f},
                                 {0.15f, 0.5f, 0.3f},  {0.9f, 0.9f, 0.88f},  {0.85f, 0.45f, 0.1f},
                                 {0.35f, 0.22f, 0.5f}, {0.12f, 0.55f, 0.6f}};
const glm::vec3 kYellow{1.0f, 0.8f, 0.1f};
constexpr float kContainerWidth = 2.44f, kContainerHeight = 2.6f, kContainerLength = 12.2f;
constexpr float kApron = 5.0f;  // concrete between the quay lane and the water

}  // namespace

// Splits the rectangle into equal cells, one stack each, with the containers' length along the
// longer side. A ship's deck of 11 by 80 m gives 11 / 3.04 = 3 columns and 80 / 13.2 = 6 rows.
void DrawContainers(Sketch& s, vec2 centre, vec2 size, int maxStack) {
  const bool alongZ = size.y >= size.x;
  const float across = alongZ ? size.x : size.y;
  const float along = alongZ ? size.y : size.x;
  const int columns = std::max(1, static_cast<int>(across / (kContainerWidth + 0.6f)));
  const int rows = std::max(1, static_cast<int>(along / (kContainerLength + 1.0f)));
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      if (s.random.Chance(0.12)) continue;  // a gap where a stack was taken away
      const float a =
          -across * 0.5f + (across / static_cast<float>(columns)) * (static_cast<float>(c) + 0.5f);
      const float b = -along * 0.5f + (along / static_cast<float>(rows)) * (static_cast<float>(r) + 0.5f);
      const vec2 at = centre + (alongZ ? vec2(a, b) : vec2(b, a));
      // From 1 to maxStack high. Only the bottom container becomes a footprint in Block: the
      // second starts at 2.6 m, above the 2.5 m limit there.
      const int stack = 1 + s.random.Below(maxStack);
      for (int k = 0; k < stack; ++k)
        s.Block("container", at, {kContainerWidth, kContainerHeight, kContainerLength}, alongZ ? 0.0f : 90.0f,
                "", s.random.Pick(kBoxColours), kContainerHeight * static_cast<float>(k));
    }
}

Dock DrawDock(Sketch& s, const StreetGrid& g, vec2 middle, vec2 h, float sideSign, float w, float occupied,
              bool routeIn) {
  const vec2 inward = vec2(h.y, -h.x) * sideSign;  // from the lane into the block
  const float side = g.Interior();
  const vec2 edge = middle + inward * (g.road * 0.5f);
  const float bayDepth = 12.0f;
  // The warehouse behind the bays, its doors facing them.
  const float houseDepth = side - bayDepth - 3.0f;
  s.Block("building", edge + inward * (bayDepth + 1.5f + houseDepth * 0.5f), {side - 4.0f, 9.0f, houseDepth},
          YawOf(inward), "Warehouse", glm::vec3(0.62f, 0.66f, 0.7f));
  s.Block("pavement", edge + inward * (side * 0.5f), {side, 0.01f, side}, YawOf(inward));
  const int bays = std::max(3, static_cast<int>((side - 6.0f) / w));
  // With 6 bays the target is 3 or 2, half a bay to either side of the middle; with the fewest, 3,
  // it is 1 or 0, so it never drops below zero.
  const int target = bays / 2 + (s.random.Chance(0.5) ? 0 : -1);
  const float targetX = (static_cast<float>(target) + 0.5f - static_cast<float>(bays) * 0.5f) * w;
  const Dock dock{
      edge + h * targetX + inward * (bayDepth * 0.5f), YawOf(inward), {w - 0.4f, 3.0f, bayDepth - 1.0f}};
  // These corners go in before the vans below, whose Free test measures from the route.
  if (routeIn) {
    // From the far side of the lane, round into the bay.
    const float far = g.road * 0.5f - 3.5f;
    const vec2 laneFar = middle - inward * far;
    // This corner, 16 m short of the bay, ends the shift to the far side; the next, where that
    // line crosses the bay's axis, turns the truck in. On a 16 m road the far line is 4.5 m from
    // the lane's middle.
    s.corners.push_back({laneFar + h * (glm::dot(dock.centre - middle, h) - 16.0f), 30.0f});
    s.corners.push_back({Meet(laneFar, h, dock.centre, inward), 12.0f});
    s.corners.push_back({dock.centre, 0.0f});
  }
  for (int k = 0; k <= bays; ++k) {
    const float x = (static_cast<float>(k) - static_cast<float>(bays) * 0.5f) * w;
    if (k != target && k != target + 1)
      s.Line(edge + h * x, edge + h * x + inward * bayDepth, 0.15f, 0, 0, kYellow);
  }
  for (int k = 0; k < bays; ++k) {
    const float x = (static_cast<float>(k) + 0.5f - static_cast<float>(bays) * 0.5f) * w;
    const vec2 centre = edge + h * x + inward * (bayDepth * 0.5f);
    // A dock door in the warehouse wall behind each bay.
    s.Block("wall", edge + h * x + inward * (bayDepth + 1.45f), {w - 1.2f, 4.2f, 0.12f}, YawOf(inward), "",
            glm::vec3(0.25f, 0.27f, 0.3f));
    if (k == target) continue;
    // The half-size is the one Parked records for a van, so the two must change together.
    if (s.random.Chance(occupied) && s.Free(centre, {1.0f, 2.5f}, YawOf(inward), 0.2f, routeIn ? 2.2f : 0.0f))
      s.Parked(centre, YawOf(s.random.Chance(0.5) ? inward : -inward), true);
  }
  return dock;
}

float DrawYard(Sketch& s, const StreetGrid& g, const std::function<YardUse(int, int)>& use,
               std::optional<float> southGateX) {
  const float half = g.road * 0.5f;
  const float quayEdge = g.Node(g.iMin, 0).x - half - kApron;
  // One whole block past the outer lanes: with a pitch of 52 and a road of 16 that is 44 m from
  // the last lane's middle, 8 of half road and 36 of block.
  const vec2 hi = g.Node(g.iMax, g.jMax) + vec2(g.pitch - half);
  const vec2 lo = {quayEdge, g.Node(0, g.jMin).y - (g.pitch - half)};
  const vec2 mid = (lo + hi) * 0.5f, span = hi - lo;
  s.Block("ground", mid, {span.x, 1.0f, span.y}, 0, "Yard Ground", std::nullopt, -1.0f);
  Fence(s, {lo.x, lo.y - 0.25f}, {hi.x, lo.y - 0.25f}, southGateX, g.road + 2.0f);
  Fence(s, {lo.x, hi.y + 0.25f}, {hi.x, hi.y + 0.25f}, std::nullopt, 0);
  Fence(s, {hi.x + 0.25f, lo.y}, {hi.x + 0.25f, hi.y}, std::nullopt, 0);
  if (southGateX) {
    const float to = g.Node(0, g.jMin).y - half;
    s.Block("road", {*southGateX, (lo.y + to) * 0.5f}, {g.road, 0.01f, to - lo.y});
  }

  // Lanes, painted yellow as yards are.
  const float zFrom = g.Node(0, g.jMin).y - half, zTo = g.Node(0, g.jMax).y + half;
  // These lanes run unbroken through the junctions; the cross lanes further down fill only the
  // spaces between them, so the two do not overlap.
  for (int i = g.iMin; i <= g.iMax; ++i) {
    const float x = g.Node(i, 0).x;
    s.Block("road", {x, (zFrom + zTo) * 0.5f}, {g.road, 0.01f, zTo - zFrom});
    for (int j = g.jMin; j < g.jMax; ++j) {
      const float z0 = g.Node(i, j).y + half + 1.0f, z1 = g.Node(i, j + 1).y - half - 1.0f;
      s.Line({x, z0}, {x, z1}, 0.15f, 4.0f, 4.0f, kYellow);
      s.Line({x - half + 0.3f, z0}, {x - half + 0.3f, z1}, 0.2f, 0, 0, kYellow);
      s.Line({x + half - 0.3f, z0}, {x + half - 0.3f, z1}, 0.2f, 0, 0, kYellow);
    }
  }
  for (int j = g.jMin; j <= g.jMax; ++j) {
    const float z = g.Node(0, j).y;
    for (int i = g.iMin; i < g.iMax; ++i) {
      const float x0 = g.Node(i, j).x + half, x1 = g.Node(i + 1, j).x - half;
      s.Block("road", {(x0 + x1) * 0.5f, z}, {x1 - x0, 0.01f, g.road});
      s.Line({x0 + 1.0f, z}, {x1 - 1.0f, z}, 0.15f, 4.0f, 4.0f, kYellow);
      s.Line({x0 + 1.0f, z - half + 0.3f}, {x1 - 1.0f, z - half + 0.3f}, 0.2f, 0, 0, kYellow);
      s.Line({x0 + 1.0f, z + half - 0.3f}, {x1 - 1.0f, z + half - 0.3f}, 0.2f, 0, 0, kYellow);
    }
  }

  // The quay: its concrete edge, bollards, the water and a moored ship.
  {
    s.Block("quay", {quayEdge + 0.5f, mid.y}, {1.0f, 4.0f, span.y}, 0, "Quay Wall", std::nullopt, -4.0f);
    s.Line({quayEdge + 1.2f, lo.y + 2}, {quayEdge + 1.2f, hi.y - 2}, 0.3f, 2.0f, 1.0f, kYellow);
    for (float z = lo.y + 8.0f; z < hi.y - 8.0f; z += 16.0f)
      s.Block("kerb", {quayEdge + 0.6f, z}, {0.5f, 0.6f, 0.5f}, 0, "Bollard", glm::vec3(0.2f, 0.22f, 0.25f));
    s.Water({quayEdge - 60.0f, mid.y + 50.0f}, {120.0f, 3.6f, span.y + 100.0f}, -4.0f);
    const float shipX = quayEdge - 12.0f;
    // At least 20 m shorter than the yard, so the shift of up to 10 m below never puts an end past
    // it.
    const float shipLength = std::min(110.0f, span.y - 20.0f);
    const float shipZ = mid.y + s.random.Between(-10.0f, 10.0f);
    // The hull's top is at -3.5 + 6 = 2.5 m, the height at which the bridge and the deck's
    // containers stand.
    s.Block("quay", {shipX, shipZ}, {14.0f, 6.0f, shipLength}, 0, "Ship Hull", glm::vec3(0.55f, 0.12f, 0.1f),
            -3.5f);
    s.Block("building", {shipX, shipZ - shipLength * 0.5f + 8.0f}, {12.0f, 9.0f, 8.0f}, 0, "Ship Bridge",
            glm::vec3(0.92f, 0.92f, 0.9f), 2.5f);
    DrawContainers(s, {shipX, shipZ + 8.0f}, {11.0f, shipLength - 30.0f}, 3);
    // DrawContainers starts its stacks at height 0, so they are lifted afterwards. The 7 m is half
    // the hull's width, which leaves containers ashore alone.
    for (auto& b : s.blocks)  // the deck's containers stand on the deck
      if (b["kind"] == "container" && std::fabs(b["position"][0].get<double>() - shipX) < 7.0)
        b["position"][1] = b["position"][1].get<double>() + 2.5;
    // Cranes straddle the quay lane, one leg on the apron.
    const float craneX = g.Node(g.iMin, 0).x - 1.5f;
    for (int j = g.jMin; j < g.jMax; ++j) {
      if (!s.random.Chance(0.6)) continue;
      const float z = (g.Node(0, j).y + g.Node(0, j + 1).y) * 0.5f + s.random.Between(-6.0f, 6.0f);
      s.Block("crane", {craneX, z}, {g.road + 6.0f, 18.0f, 8.0f}, 0, "Gantry Crane");
    }
  }

  for (int i = g.iMin - 1; i <= g.iMax; ++i)
    for (int j = g.jMin - 1; j <= g.jMax; ++j) {
      if (i < g.iMin) continue;  // the quay side
      // Block (i, j) lies between lanes i and i + 1 and lanes j and j + 1, so these are the strips
      // between the outermost lanes and the fence. The caller is not asked about them.
      const bool outer = i >= g.iMax || j < g.jMin || j >= g.jMax;
      const YardUse u = outer ? YardUse::Containers : use(i, j);
      if (u == YardUse::Kept) continue;
      vec2 size;
      const vec2 c = g.BlockWithinWall(i, j, lo, hi, size);
      if (u == YardUse::Warehouse) {
        s.Block("building", c, {size.x - 8.0f, s.random.Between(8.0f, 12.0f), size.y - 8.0f}, 0, "Warehouse",
                glm::vec3(0.6f, 0.64f, 0.68f) * s.random.Between(0.9f, 1.1f));
        continue;
      }
      // Stacks keep clear of the lanes, and of the cranes' legs by the quay.
      DrawContainers(s, c, size - vec2(10.0f), 3);
    }
  return quayEdge;
}
