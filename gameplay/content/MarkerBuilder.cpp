/*
 * Builds the markers of the game world from simple shapes: bays, gates, gift boxes, particle
 * bursts and mini-map marks. A bay or gate is one tagged object carrying the trigger and the
 * translucent shape, with lines or posts as children placed from its middle. Map marks and route
 * pieces are moved to the Map layer and cast no shadows. Materials come from the caller's
 * MaterialSet, except the arrow material, which is passed in.
 */
#include "gameplay/content/MarkerBuilder.h"

#include "gameplay/LevelTags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleEffect.h"

using platform::MeshShape;
using platform::Object;

namespace {

constexpr glm::vec4 kBayLine{1.0f, 0.85f, 0.1f, 1.0f};
constexpr glm::vec4 kGatePost{0.2f, 0.95f, 0.35f, 1.0f};
constexpr glm::vec4 kGiftWrap{0.85f, 0.12f, 0.2f, 1.0f};
constexpr glm::vec4 kGiftRibbon{1.0f, 0.85f, 0.15f, 1.0f};
constexpr float kLineWidth = 0.15f;
constexpr float kLineThickness = 0.01f;
constexpr float kGiftSize = 0.8f;

}  // namespace

Object& BuildParkingBay(platform::Engine& engine, Object& parent, const std::string& name,
                        const std::string& tag, const VolumeDef& volume, const glm::vec4& glow,
                        MaterialSet& materials) {
  Object& bay = engine.CreateObject(name, &parent.GetTransform());
  bay.SetTag(tag);
  // Puts the origin at half the height above the base, so in the offsets below the ground is at
  // -half.y and the top at half.y.
  StandOnBase(bay, volume.placement, volume.size.y);
  BoxShape(bay, volume.size, true);
  Draw(bay, MeshShape::Box, volume.size, materials.Get(name + " Glow", glow, MaterialLook::SeeThrough(0.8f)))
      .castShadows = false;

  const glm::vec3 half = volume.size * 0.5f;
  // Half the thickness is added so the lines lie on the ground and do not sink into it: for a bay
  // 2 high, -1 + 0.005 = -0.995.
  const float floor = -half.y + kLineThickness * 0.5f;
  auto line = materials.Get("Bay Line", kBayLine, MaterialLook::Glowing(0.3f));
  Visual(engine, bay, "Line Left", MeshShape::Box, {kLineWidth, kLineThickness, volume.size.z}, line,
         {-half.x, floor, 0.0f});
  Visual(engine, bay, "Line Right", MeshShape::Box, {kLineWidth, kLineThickness, volume.size.z}, line,
         {half.x, floor, 0.0f});
  // The extra line width closes the corners. The side lines are centred on the box's edges, so a
  // bay 3.2 wide needs 3.35 to reach their outer sides. The -Z side gets no line.
  Visual(engine, bay, "Line End", MeshShape::Box, {volume.size.x + kLineWidth, kLineThickness, kLineWidth},
         line, {0.0f, floor, half.z});
  return bay;
}

Object& BuildCheckpoint(platform::Engine& engine, Object& parent, const std::string& name,
                        const VolumeDef& volume, std::shared_ptr<platform::Material> arrowMat,
                        MaterialSet& materials) {
  Object& gate = engine.CreateObject(name, &parent.GetTransform());
  gate.SetTag(LevelTags::Point);
  StandOnBase(gate, volume.placement, volume.size.y);
  BoxShape(gate, volume.size, true);
  // The panel is a thin sheet in the middle of the gate, while the trigger keeps the volume's full
  // depth.
  Draw(gate, MeshShape::Box, {volume.size.x, volume.size.y, 0.05f}, std::move(arrowMat)).castShadows = false;

  const glm::vec3 half = volume.size * 0.5f;
  auto post = materials.Get("Gate Post", kGatePost, MaterialLook::Glowing(0.6f));
  Visual(engine, gate, "Post Left", MeshShape::Box, {0.25f, volume.size.y, 0.25f}, post,
         {-half.x, 0.0f, 0.0f});
  Visual(engine, gate, "Post Right", MeshShape::Box, {0.25f, volume.size.y, 0.25f}, post,
         {half.x, 0.0f, 0.0f});
  // Reaches the outer faces of both posts: for a gate 9 wide the posts stand at -4.5 and 4.5, and
  // the bar is 9.25 long. Centred on the box's top, it rises 0.125 above them.
  Visual(engine, gate, "Top Bar", MeshShape::Box, {volume.size.x + 0.25f, 0.25f, 0.25f}, post,
         {0.0f, half.y, 0.0f});
  return gate;
}

Object& BuildGiftBox(platform::Engine& engine, Object& parent, const std::string& name, const glm::vec3& base,
                     MaterialSet& materials) {
  Object& gift = engine.CreateObject(name, &parent.GetTransform());
  StandOnBase(gift, {base, {}}, kGiftSize);
  Draw(gift, MeshShape::Box, glm::vec3(kGiftSize), materials.Get("Gift Wrap", kGiftWrap));
  auto ribbon = materials.Get("Gift Ribbon", kGiftRibbon, MaterialLook::Glowing(0.2f));
  // Two centimetres over the box size, so the ribbons stand 1 cm out of each face and do not
  // flicker against the wrap.
  const float around = kGiftSize + 0.02f;
  Visual(engine, gift, "Ribbon X", MeshShape::Box, {around, around, 0.14f}, ribbon, glm::vec3(0.0f));
  Visual(engine, gift, "Ribbon Z", MeshShape::Box, {0.14f, around, around}, ribbon, glm::vec3(0.0f));
  // The bow's centre is at 0.48 and its half height is 0.09, so its underside at 0.39 dips just
  // into the box, whose top is at 0.4.
  Visual(engine, gift, "Bow", MeshShape::Sphere, {0.3f, 0.18f, 0.3f}, ribbon,
         {0.0f, kGiftSize * 0.5f + 0.08f, 0.0f});
  return gift;
}

platform::ParticleEffect& BuildBurst(platform::Engine& engine, Object& parent, const std::string& name,
                                     const glm::vec3& position, const glm::vec4& color, float duration,
                                     int particles) {
  Object& o = engine.CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetPosition(position);
  auto* effect = o.AddComponent<platform::ParticleEffect>();
  effect->color = color;
  effect->duration = duration;
  effect->particles = particles;
  // Handed back so the caller can set more on it, as the level builder does with playOnEnable.
  return *effect;
}

platform::MeshRenderer& BuildMapMark(platform::Engine& engine, Object& parent, const std::string& name,
                                     float diameter, float height, const glm::vec4& color,
                                     MaterialSet& materials) {
  platform::MeshRenderer& mark =
      Visual(engine, parent, name, MeshShape::Cylinder, {diameter, 0.1f, diameter},
             materials.Get("Map " + name, color, MaterialLook::Glowing(0.9f)), {0.0f, height, 0.0f});
  mark.layer = platform::RenderLayers::Map;
  mark.castShadows = false;
  return mark;
}

void BuildMapRoute(platform::Engine& engine, Object& parent, const std::vector<glm::vec3>& points,
                   MaterialSet& materials) {
  // A quarter of kWidth is added at each end of a piece, so a 10 m segment is drawn 11.1 m long.
  // Changing the width changes this overlap too.
  constexpr float kWidth = 2.2f, kLift = 0.35f;
  auto paint = materials.Get("Map Route", kMapRoute, MaterialLook::Glowing(0.9f));
  // Starting at 1 pairs each point with the one before it; an empty list or a single point draws
  // nothing.
  for (size_t i = 1; i < points.size(); ++i) {
    const glm::vec3 from = points[i - 1], to = points[i];
    glm::vec3 flat = to - from;
    // Pieces stay level even on a slope. From (0, 0, 0) to (3, 1, 4) the length is 5, and the
    // piece lies at the mean height, 0.5 + 0.35 = 0.85.
    flat.y = 0.0f;
    const float length = glm::length(flat);
    // Repeated points, or points straight above each other, leave no direction for LookRotation to
    // face.
    if (length < 0.01f) continue;
    Object& piece = engine.CreateObject("Map Route " + std::to_string(i), &parent.GetTransform());
    const glm::vec3 middle = (from + to) * 0.5f + glm::vec3(0.0f, kLift, 0.0f);
    piece.GetTransform().SetPositionAndRotation(middle,
                                                platform::Transform::LookRotation(middle, middle + flat));
    // A little longer than the segment, so the band has no gaps at its bends.
    platform::MeshRenderer& band =
        Draw(piece, MeshShape::Box, {kWidth, 0.05f, length + kWidth * 0.5f}, paint);
    band.layer = platform::RenderLayers::Map;
    band.castShadows = false;
  }
}
