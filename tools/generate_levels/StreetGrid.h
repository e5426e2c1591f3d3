#pragma once

#include <functional>
#include <optional>

#include "Sketch.h"

// A town laid out on a square grid of two-lane streets. Node (i, j) is a
// junction; block (i, j) is the square between nodes (i, j) and (i+1, j+1).
struct StreetGrid {
  float pitch = 60.0f;                         // metres from one junction to the next
  float road = 14.0f;                          // kerb to kerb
  float lane = 2.0f;                           // where a car drives: this far right of the centre line
  vec2 origin{0.0f};                           // where node (0, 0) is
  int iMin = 0, iMax = 0, jMin = 0, jMax = 0;  // the junctions that exist

  vec2 Node(int i, int j) const {
    return origin + vec2(pitch * static_cast<float>(i), pitch * static_cast<float>(j));
  }
  vec2 BlockCentre(int i, int j) const { return Node(i, j) + vec2(pitch * 0.5f); }
  float Interior() const { return pitch - road; }  // a block's side, kerb to kerb
  // Block (i, j) as it stands: an outer-ring block runs only to the wall whose
  // corners are `lo` and `hi`. Returns its centre and sets `size` (metres).
  vec2 BlockWithinWall(int i, int j, vec2 lo, vec2 hi, vec2& size) const;
};

// What stands in one block.
enum class BlockUse { Buildings, Park, Kept };  // Kept: the level draws it itself

// Draws the streets (asphalt, centre lines, crossings at some junctions), the
// blocks around them (pavement, kerbs, buildings or a park) and a ring of
// buildings and a wall around the whole town. `use` says what each block
// holds; blocks one beyond the junctions on every side are the outer ring.
// `northGateX`, when set, opens the north wall there for a road out.
void DrawTown(Sketch& sketch, const StreetGrid& grid, const std::function<BlockUse(int, int)>& use,
              std::optional<float> northGateX = std::nullopt);

// A wall from `from` to `to` along x or z, with a gap at each of `gates`.
void Fence(Sketch& sketch, vec2 from, vec2 to, std::optional<float> gate, float gateWidth);

// Buildings filling a rectangle of pavement, in a row along its longer side.
void DrawBuildings(Sketch& sketch, vec2 centre, vec2 size, float minHeight, float maxHeight);

// Cars parked along the kerbs of every street, clear of junctions, of the
// route and of whatever is already there; `share` of the places are taken.
void ParkAlongKerbs(Sketch& sketch, const StreetGrid& grid, float share, vec2 keepClearOf, float clearRadius);
