#pragma once

#include "gameplay/content/VehicleDef.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

// The driving model's figures for a vehicle file's engine, brake and wheel
// data: forces at the tyres from the torques, a gearbox spread over the gear
// count, and a final drive that puts top gear near the red line at top speed.
platform::VehicleTuning TuningOf(const VehicleDef& def);

// Makes a built vehicle drivable: the ray-cast vehicle with its wheels (and
// their visual nodes, found by name under `root`), the engine's gearbox
// model, and on an "Engine" child the engine-sound synthesiser with its link.
void AddDrivetrain(platform::Engine& engine, platform::Object& root, const VehicleDef& def);
