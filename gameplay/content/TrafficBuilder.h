#pragma once

#include "gameplay/content/BuildKit.h"
#include "gameplay/content/PropBuilder.h"
#include "gameplay/content/TrafficDef.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

// The moving cars under `parent` (a "Traffic" object with the Traffic
// component), drawn as the parked ones are and carried by kinematic bodies.
// Nothing is made for a world without lanes.
void BuildTraffic(platform::Engine& engine, platform::Object& parent, const TrafficDef& def,
                  MaterialSet& materials, const ParkedBodies& bodies);
