#pragma once

#include "gameplay/content/FreeModeDef.h"
#include "gameplay/content/PropBuilder.h"
#include "platform/core/Engine.h"

// Builds the free-mode world: its scenery and, per destination, an object
// with a disabled LevelInfo (the rules enable it when the drive ends there)
// holding the end points, a hidden coin burst and gift box, and a child bay
// tagged "ParkingFree".
// Parked vehicles are drawn with `bodies` where given.
platform::Object& BuildFreeMode(platform::Engine& engine, const FreeModeDef& def,
                                const ParkedBodies& bodies = {});
