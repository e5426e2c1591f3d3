#pragma once

#include <string>

#include "gameplay/content/LevelDef.h"
#include "gameplay/content/PropBuilder.h"
#include "platform/core/Engine.h"

// Builds a level from its def: a root named `rootName` carrying a LevelInfo
// with every field wired (points, checkpoint chains, bays, the load, the end
// effect, the arrow material and its textures), and the scenery below it.
// Parked vehicles are drawn with `bodies` where given.
platform::Object& BuildLevel(platform::Engine& engine, const LevelDef& def, const std::string& rootName,
                             const ParkedBodies& bodies = {});
