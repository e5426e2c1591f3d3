#pragma once

#include <glm/vec4.hpp>

#include "gameplay/content/FreeModeDef.h"
#include "gameplay/content/PropBuilder.h"
#include "platform/core/Engine.h"

// The marks every destination carries: a beacon over its bay, and for the
// nearest one not yet reached a taller amber beacon and a bigger map mark
// (under the bay), hidden until DestinationGuide shows them.
inline constexpr const char* kBeaconName = "Beacon";
inline constexpr const char* kNextBeaconName = "Next Beacon";
inline constexpr const char* kNextMarkName = "Next Mark";
// On the map between the vehicle and the marked destination (DestinationGuide).
inline constexpr const char* kNextPointerName = "Next Pointer";
inline constexpr float kBeaconHeight = 30.0f;      // metres
inline constexpr float kNextBeaconHeight = 60.0f;  // metres
inline constexpr glm::vec4 kBeaconGlow{0.2f, 0.95f, 0.35f, 0.3f};
inline constexpr glm::vec4 kNextBeaconGlow{1.0f, 0.75f, 0.1f, 0.4f};
inline constexpr glm::vec4 kMapNext{1.0f, 0.75f, 0.1f, 1.0f};

// Builds the free-mode world: its scenery and, per destination, an object
// with a disabled LevelInfo (the rules enable it when the drive ends there)
// holding the end points, a hidden coin burst and gift box, its beacons, and
// a child bay tagged "ParkingFree" with its map marks; and the map's pointer
// to the next destination.
// Parked vehicles are drawn with `bodies` where given.
platform::Object& BuildFreeMode(platform::Engine& engine, const FreeModeDef& def,
                                const ParkedBodies& bodies = {});
