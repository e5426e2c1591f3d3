#pragma once

#include "gameplay/content/BuildKit.h"
#include "gameplay/content/PropBuilder.h"
#include "gameplay/content/SceneryDef.h"

// Builds the scenery of a level or world under `parent`: static blocks with
// solid box colliders where the kind is solid, painted lines, hurdles, coins,
// gifts, water, parked vehicles and animation triggers, each tagged for the
// rules. Positions in the def are world positions of each thing's base.
// Parked vehicles are drawn with `bodies` where given.
void BuildScenery(platform::Engine& engine, platform::Object& parent, const SceneryDef& scenery,
                  MaterialSet& materials, const ParkedBodies& bodies = {});
