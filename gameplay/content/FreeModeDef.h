#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/content/Placement.h"
#include "gameplay/content/SceneryDef.h"

// A place to park in the open world; reaching it ends the drive.
struct DestinationDef {
  std::string name;
  VolumeDef parkingPoint;
  Placement carEndPos;     // the middle of the bay when the file leaves it out
  Placement cameraEndPos;  // behind and above the bay when left out
  int32_t levelTime = 60;
  int32_t reward = 300;
};

// Where a barrier that opens for the player belongs (a car park's gate, the
// port's gate): the world keeps the road clear there and marks the place.
struct BarrierSpotDef {
  std::string name;
  Placement placement;  // the middle of the opening; the arm spans its x
  float width = 8.0f;   // metres across the opening
};

// The free-mode world.
struct FreeModeDef {
  Placement spawn;
  std::vector<DestinationDef> destinations;
  std::vector<BarrierSpotDef> barrierSpots;
  SceneryDef scenery;
};
