#pragma once

#include "gameplay/content/BuildKit.h"
#include "gameplay/content/VehicleDef.h"

namespace platform {
class VehicleController;
}

// The driver in the cab: a low-poly figure on a skeleton (hips, spine,
// chest, neck, head, two arms, two legs), seated, breathing and glancing
// about, both hands pinned to the rim of a steering wheel that turns with
// the steering. Adds a "Cabin" camera view over the driver's shoulder onto
// the wheel. Returns the figure's root ("Driver").
platform::Object& BuildDriver(platform::Engine& engine, platform::Object& vehicle, const DriverDef& def,
                              platform::VehicleController* controller, MaterialSet& materials);
