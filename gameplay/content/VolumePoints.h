#pragma once

#include "gameplay/content/Placement.h"

// Points the files may leave out, found from the volume they belong to.

// Where a vehicle stands parked in a bay: its middle, a little above the floor
// so it never starts inside the ground.
inline Placement StandInside(const VolumeDef& volume) {
  Placement p = volume.placement;
  p.position = volume.placement.Apply({0.0f, 0.05f, 0.0f});
  return p;
}

// The middle of a volume: what the guide arrow points at.
inline Placement MiddleOf(const VolumeDef& volume) {
  Placement p = volume.placement;
  p.position = volume.placement.Apply({0.0f, volume.size.y * 0.5f, 0.0f});
  return p;
}

// Behind the bay, to one side and up: a view of the parked vehicle.
inline Placement EndShotOf(const VolumeDef& volume) {
  Placement p = volume.placement;
  p.position = volume.placement.Apply({4.5f, 3.5f, -8.0f});
  return p;
}
