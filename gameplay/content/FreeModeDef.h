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

// The free-mode world.
struct FreeModeDef {
  Placement spawn;
  std::vector<DestinationDef> destinations;
  SceneryDef scenery;
};
