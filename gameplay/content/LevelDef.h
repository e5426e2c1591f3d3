#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gameplay/LevelType.h"
#include "gameplay/content/Placement.h"
#include "gameplay/content/SceneryDef.h"

// A checkpoint gate: the player drives through it along its +Z.
struct CheckpointDef {
  VolumeDef volume{{}, {9.0f, 3.5f, 1.0f}};
};

// The load a forklift lifts: a pallet with crates stacked on it.
struct LoadDef {
  Placement placement;
  int32_t crates = 2;
  glm::vec4 crateColor{0.72f, 0.52f, 0.3f, 1.0f};
};

// One level file. Points left out of the file are filled in by the loader
// (the end pose in the middle of the bay, the first target at the first
// checkpoint), so a def is always complete.
struct LevelDef {
  std::string name;
  LevelType levelType = LevelType::Parking;
  int32_t levelTime = 90;  // seconds
  int32_t reward = 500;    // coins
  // Clean runs (no hit) finished within these seconds of the clock earn two
  // and three stars; absent from the file, 75 % and 50 % of levelTime.
  int32_t twoStarSeconds = 0;
  int32_t threeStarSeconds = 0;

  Placement startPos;
  Placement firstPoint;
  std::vector<CheckpointDef> waypoints1;  // before the pick-up, or before parking
  std::vector<CheckpointDef> waypoints2;  // after lifting (forklift levels)
  VolumeDef parkingPoint;                 // the final bay
  Placement carEndPos;
  Placement cameraEndPos;

  // Forklift levels only.
  bool hasPickUp = false;
  VolumeDef parkingPoint1;  // the pick-up bay
  Placement parkingPos1;
  LoadDef objToLift;

  // A drivable line from the start through every checkpoint (and the
  // pick-up) into the final bay, for a simple autopilot to follow.
  std::vector<glm::vec3> hintRoute;

  SceneryDef scenery;
};
