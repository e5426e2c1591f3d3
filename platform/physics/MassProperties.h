#pragma once

#include <optional>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace platform {

// One collider of a body as its mass sees it. The body's mass is shared out
// by volume, as if the whole body were of one density.
struct MassPart {
  glm::vec3 position{0.0f};                    // shape centre in the body's frame, metres
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // shape axes in the body's frame
  glm::vec3 unitInertia{0.0f};                 // about the shape's own axes for 1 kg, m²
  float volume = 0.0f;                         // cubic metres (scaled); 0 for a thin shape
};

struct MassProperties {
  glm::vec3 centerOfMass{0.0f};  // body frame, metres
  // The inertia tensor about the centre of mass in the body's axes, kg·m².
  glm::mat3 inertia{0.0f};
  // What the body is given: the tensor's diagonal. The physics keeps a
  // body's axes as its object's axes, so the products of inertia (the
  // off-diagonal terms) are left out: exact for a body whose parts sit
  // symmetrically about its axes (a box, a vehicle's body and wheels mirrored
  // left and right take out the xy and xz products), an approximation for
  // the yz product of a body whose parts are stacked unevenly along its
  // length, such as a cab over the front axle. The approximation only shades
  // how such a body tumbles; it never changes what it collides with.
  glm::vec3 diagonal{0.0f};
};

// The centre of mass and inertia of a body of `mass` kilograms made of
// `parts`: the parts' volumes weight the centre unless `centerOfMass` is
// given, each part's own inertia is turned into the body's axes and moved
// to the centre of mass (parallel axes). Parts without volume share the mass
// equally; a body without parts gets a unit cube's inertia so that torques
// still turn it.
MassProperties ComputeMassProperties(std::span<const MassPart> parts, float mass,
                                     std::optional<glm::vec3> centerOfMass = std::nullopt);

}  // namespace platform
