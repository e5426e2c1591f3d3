#pragma once

#include "gameplay/content/BuildKit.h"
#include "gameplay/content/SceneryDef.h"

// A toll barrier (ToolGate) under `parent`: a post and its control box left
// of the opening, a striped arm on a pivot across it, and a trigger volume
// reaching 5 m either side of the arm so it has lifted before the vehicle
// gets there. The arm lifts on the animator's "open" parameter.
platform::Object& BuildBarrier(platform::Engine& engine, platform::Object& parent, const BarrierDef& def,
                               MaterialSet& materials);
