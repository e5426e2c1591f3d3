#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gameplay/content/BuildKit.h"
#include "gameplay/content/Placement.h"

namespace platform {
class ParticleEffect;
}

// The glowing things the rules react to, shared by levels and the free world.

inline constexpr glm::vec4 kParkingGlow{0.2f, 0.95f, 0.35f, 0.35f};
inline constexpr glm::vec4 kPickUpGlow{0.2f, 0.5f, 1.0f, 0.35f};

// A parking bay: a trigger box tagged `tag` drawn as a translucent glowing
// column, with yellow lines on the floor along both sides and the far end
// (the open end faces -Z, where the vehicle comes in).
platform::Object& BuildParkingBay(platform::Engine& engine, platform::Object& parent, const std::string& name,
                                  const std::string& tag, const VolumeDef& volume, const glm::vec4& glow,
                                  MaterialSet& materials);

// A checkpoint gate tagged "Point": a trigger box drawn as a translucent panel
// with the level's arrow material, between two glowing posts.
platform::Object& BuildCheckpoint(platform::Engine& engine, platform::Object& parent, const std::string& name,
                                  const VolumeDef& volume, std::shared_ptr<platform::Material> arrowMat,
                                  MaterialSet& materials);

// A wrapped gift box standing on `base` (no collider).
platform::Object& BuildGiftBox(platform::Engine& engine, platform::Object& parent, const std::string& name,
                               const glm::vec3& base, MaterialSet& materials);

// --- marks only the mini-map draws (render layer Map), seen from above ---
inline constexpr glm::vec4 kMapRoute{1.0f, 0.78f, 0.1f, 1.0f};
inline constexpr glm::vec4 kMapBay{0.2f, 0.95f, 0.35f, 1.0f};
inline constexpr glm::vec4 kMapPickUp{0.25f, 0.6f, 1.0f, 1.0f};
inline constexpr glm::vec4 kMapCheckpoint{0.2f, 0.95f, 0.35f, 1.0f};

// A flat glowing disc `diameter` across, `height` above `parent`'s origin:
// a bay or a checkpoint on the map. It goes with its parent (a passed
// checkpoint is hidden, so is its mark).
platform::MeshRenderer& BuildMapMark(platform::Engine& engine, platform::Object& parent,
                                     const std::string& name, float diameter, float height,
                                     const glm::vec4& color, MaterialSet& materials);
// The route as a band along `points` (world), a little above the road.
void BuildMapRoute(platform::Engine& engine, platform::Object& parent, const std::vector<glm::vec3>& points,
                   MaterialSet& materials);

// A particle burst object at a world point.
platform::ParticleEffect& BuildBurst(platform::Engine& engine, platform::Object& parent,
                                     const std::string& name, const glm::vec3& position,
                                     const glm::vec4& color, float duration, int particles);
