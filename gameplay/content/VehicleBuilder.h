#pragma once

#include <vector>

#include "gameplay/content/BuildKit.h"
#include "gameplay/content/MeshLoader.h"
#include "gameplay/content/VehicleDef.h"
#include "platform/core/Engine.h"

// Builds a player vehicle from its def: the root (tag "Player") with a
// Rigidbody, its solid shapes as children, the drawn parts and wheels, the
// mover with its parts, and a CarController wired to the arrow, mover, fail
// effect and flash material. The root stands at the origin on its wheels.
// `body` is the shaped body read from the def's mesh file, drawn under the parts.
// The node of the vehicle's camera view named "Chase": where the chase camera
// follows from, so each vehicle is filmed from a distance that suits its size.
inline constexpr const char kChaseViewNode[] = "CameraView Chase";

platform::Object& BuildVehicle(platform::Engine& engine, const VehicleDef& def,
                               const std::vector<BodyPiece>& body = {});

// Draws a shaped body under `parent`: one renderer per piece, in its paint
// over `colour`, scaled by `scale` and centred at `offset` (local to parent).
void DrawBody(platform::Engine& engine, platform::Object& parent, const std::vector<BodyPiece>& body,
              const glm::vec4& colour, MaterialSet& materials, const glm::vec3& scale = glm::vec3(1.0f),
              const glm::vec3& offset = glm::vec3(0.0f));

// The vehicle as the showroom shows it: its drawn parts, wheels and mover
// parts and shaped body only (no physics, rules or sound), standing on its
// wheels at the origin.
platform::Object& BuildVehicleModel(platform::Engine& engine, const VehicleDef& def,
                                    const std::vector<BodyPiece>& body = {});

// The showroom's figures of a vehicle: the def's own where it gives them,
// else worked out from its driving figures and its size.
struct ShowroomFigures {
  float race = 0.5f, brake = 0.5f, handling = 0.5f;  // bars 0..1
  glm::vec3 rig{0.0f};                               // relative to the turntable's centre
  glm::vec3 camera{0.0f};                            // local to the rig
};
ShowroomFigures ShowroomFiguresOf(const VehicleDef& def);
