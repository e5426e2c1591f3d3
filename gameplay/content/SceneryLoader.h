#pragma once

#include <string_view>

#include "gameplay/content/ContentReader.h"
#include "gameplay/content/Placement.h"
#include "gameplay/content/SceneryDef.h"

// Readers of the pieces every content file shares.

// "position" [x, y, z] and either "yaw" (degrees) or "rotation" [x, y, z]
// (degrees), both optional.
void ReadPlacement(ContentReader& r, Placement& out, Need positionNeed = Need::Required);
// A nested pose object: "startPos": {"position": [...], "yaw": 90}.
bool ReadPose(ContentReader& r, std::string_view key, Placement& out, Need need);
// A nested volume object: a placement and an optional "size".
bool ReadVolume(ContentReader& r, std::string_view key, VolumeDef& out, Need need);
// "blocks", "lines", "hurdles", "coins", "gifts", "water", "vehicles",
// "animTriggers": every list optional.
void ReadScenery(ContentReader& r, SceneryDef& out);
