#pragma once

#include "gameplay/content/VehicleDef.h"
#include "platform/core/Engine.h"

// Builds a player vehicle from its def: the root (tag "Player") with a
// Rigidbody, its solid shapes as children, the drawn parts and wheels, the
// mover with its parts, and a CarController wired to the arrow, mover, fail
// effect and flash material. The root stands at the origin on its wheels.
platform::Object& BuildVehicle(platform::Engine& engine, const VehicleDef& def);
