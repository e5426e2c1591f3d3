#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/content/MeshLoader.h"
#include "gameplay/content/PropBuilder.h"
#include "gameplay/content/VehicleDef.h"
#include "platform/core/ObjectTemplate.h"

// The game's content as templates, read from the content folder through
// platform::Resources. Nothing here throws or stops the run on a bad file:
// every problem is logged as an error naming the file, the object and the
// field, and what could be read is built (an empty root at worst).

// One per vehicle index, from vehicles.json (parsed once, here).
std::vector<platform::ObjectTemplate> LoadVehicleTemplates();

// The showroom and driving data of every vehicle, by vehicle index.
std::vector<VehicleDef> LoadVehicleDefs();

// The shaped body of a vehicle from its mesh file; empty when it has none.
std::vector<BodyPiece> LoadVehicleBody(const VehicleDef& def);

// The bodies parked cars and vans are drawn with, read once per content folder.
const ParkedBodies& LoadParkedBodies();

// One per level index of a mode folder ("city", "port"): levels/<mode>/00.json,
// 01.json ... for as long as they exist. Each file is read when its level is
// instantiated, so start-up stays cheap and an edited file shows on the next run.
std::vector<platform::ObjectTemplate> LoadLevelTemplates(std::string_view modeFolder);

// How many levels a mode folder has: levels/<mode>/00.json, 01.json ... in order.
int CountLevelFiles(std::string_view modeFolder);

// The free-mode world from freemode.json, read when instantiated.
platform::ObjectTemplate LoadFreeModeTemplate();

// Where the vehicle starts in free mode.
struct Pose {
  glm::vec3 position{0.0f};
  float yawDegrees = 0.0f;
};
Pose LoadFreeModeSpawn();
