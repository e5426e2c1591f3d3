/*
 * Combines a body's parts into one centre of mass and inertia tensor. Shares of the mass come
 * first, then the centre, and only then the tensor, whose offsets are measured from that centre.
 */
#include "platform/physics/MassProperties.h"

namespace platform {

MassProperties ComputeMassProperties(std::span<const MassPart> parts, float mass,
                                     std::optional<glm::vec3> centerOfMass) {
  MassProperties out;
  if (parts.empty()) {
    out.centerOfMass = centerOfMass.value_or(glm::vec3(0.0f));
    out.diagonal = glm::vec3(mass / 6.0f);
    out.inertia = glm::mat3(mass / 6.0f);
    return out;
  }
  float totalVolume = 0.0f;
  for (const MassPart& p : parts) totalVolume += p.volume;
  // Thin shapes alone (a plane, a flat mesh) have no volume to share by.
  const bool byVolume = totalVolume > 0.0f;
  // Shares add up to 1; beside parts with volume, a part without any gets no mass.
  const auto share = [&](const MassPart& p) {
    return byVolume ? p.volume / totalVolume : 1.0f / static_cast<float>(parts.size());
  };

  if (centerOfMass) {
    out.centerOfMass = *centerOfMass;
  } else {
    for (const MassPart& p : parts) out.centerOfMass += p.position * share(p);
  }
  for (const MassPart& p : parts) {
    const float partMass = mass * share(p);
    const glm::vec3 own = p.unitInertia * partMass;
    const glm::mat3 r = glm::mat3_cast(p.rotation);
    out.inertia += r * glm::mat3(glm::vec3(own.x, 0, 0), glm::vec3(0, own.y, 0), glm::vec3(0, 0, own.z)) *
                   glm::transpose(r);
    const glm::vec3 d = p.position - out.centerOfMass;
    // A 6 kg part 2 m along x has d = (2, 0, 0) and adds nothing about x but 24 about y and z.
    out.inertia += partMass * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
  }
  out.diagonal = {out.inertia[0][0], out.inertia[1][1], out.inertia[2][2]};
  return out;
}

}  // namespace platform
