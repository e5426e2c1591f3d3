#include "gameplay/content/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/CoinsRotator.h"
#include "gameplay/content/BarrierBuilder.h"
#include "gameplay/content/ContentLimits.h"
#include "gameplay/content/PropBuilder.h"
#include "gameplay/content/TrafficBuilder.h"
#include "platform/physics/BoxCollider.h"

using platform::Engine;
using platform::MeshShape;
using platform::Object;

namespace {

struct BlockLook {
  const char* material;
  glm::vec4 color;
  const char* texture;
  bool solid;
};

// Solid decides whether BuildBlock adds a collider: Grass, Road and Marking are drawn only, so the
// vehicle rests on whatever solid block lies beneath them. The colour is a default that a block's
// own colour replaces.
BlockLook LookOf(BlockKind kind) {
  switch (kind) {
    case BlockKind::Ground:
      return {"Ground", {0.42f, 0.44f, 0.4f, 1}, "concrete", true};
    case BlockKind::Grass:
      return {"Grass", {0.3f, 0.55f, 0.25f, 1}, "grass", false};
    case BlockKind::Road:
      return {"Road", {0.2f, 0.2f, 0.22f, 1}, "asphalt", false};
    case BlockKind::Pavement:
      return {"Pavement", {0.62f, 0.6f, 0.57f, 1}, "paving", true};
    case BlockKind::Marking:
      return {"Marking", {0.95f, 0.95f, 0.92f, 1}, "", false};
    case BlockKind::Kerb:
      return {"Kerb", {0.75f, 0.75f, 0.72f, 1}, "", true};
    case BlockKind::Wall:
      return {"Wall", {0.7f, 0.66f, 0.6f, 1}, "brick", true};
    case BlockKind::Building:
      return {"Building", {0.78f, 0.74f, 0.66f, 1}, "windows", true};
    case BlockKind::Container:
      return {"Container", {0.15f, 0.4f, 0.7f, 1}, "container", true};
    case BlockKind::Crates:
      return {"Crates", {0.62f, 0.46f, 0.28f, 1}, "crate", true};
    case BlockKind::Crane:
      return {"Crane", {0.95f, 0.7f, 0.1f, 1}, "", true};
    case BlockKind::Quay:
      return {"Quay", {0.55f, 0.55f, 0.52f, 1}, "concrete", true};
  }
  // Reached only by a value that has no case above: it becomes a plain white solid block. A new
  // kind needs its own case to get a look.
  return {"Block", glm::vec4(1), "", true};
}

// Road paint sits just above the road surface (1 cm), below anything else.
constexpr float kPaintLift = 0.012f;
constexpr float kPaintThickness = 0.004f;

// A gantry crane: four solid legs at the corners of its footprint and two
// beams across the top, drawn and solid alike.
void BuildCrane(Engine& engine, Object& crane, const glm::vec3& size,
                std::shared_ptr<platform::Material> paint) {
  const glm::vec3 half = size * 0.5f;
  const float leg = 0.8f;
  // The two low bits of i pick the corner: bit 0 the side in x, bit 1 the side in z, so i = 1 is
  // +x, -z. Each leg is moved in by half its thickness to keep its outer face on the footprint:
  // with size.x = 10 its centre is at 4.6 and its face at 5.0.
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? half.x - leg * 0.5f : -half.x + leg * 0.5f;
    const float z = (i & 2) ? half.z - leg * 0.5f : -half.z + leg * 0.5f;
    Object& o = Draw(Node(engine, crane, "Leg " + std::to_string(i), {x, 0.0f, z}), MeshShape::Box,
                     {leg, size.y, leg}, paint)
                    .GetObject();
    BoxShape(o, {leg, size.y, leg}, false);
  }
  // A beam is 1.2 m high and centred 0.6 m below the top, so its upper face is level with the tops
  // of the legs.
  for (int side = 0; side < 2; ++side) {
    const float z = side ? half.z - leg * 0.5f : -half.z + leg * 0.5f;
    Object& o = Draw(Node(engine, crane, "Beam " + std::to_string(side), {0.0f, half.y - 0.6f, z}),
                     MeshShape::Box, {size.x, 1.2f, leg}, paint)
                    .GetObject();
    BoxShape(o, {size.x, 1.2f, leg}, false);
  }
}

// A building's ground floor of shop windows and doors, a little proud of
// the walls, and a roof slab whose edge overhangs them. Only for buildings
// that stand on the street: a warehouse keeps its plain walls, a ship's
// bridge its deck.
constexpr float kGroundFloor = 3.0f;  // metres, one tile of the shopfront texture
constexpr float kRoofSlab = 0.3f;
constexpr float kRoofOverhang = 0.25f;

// How a street building is dressed, picked from its place so the same
// building always looks the same and neighbours rarely match: shops under
// awnings, shops under a sign board, or offices with plant on the roof.
enum class Frontage { Awnings, Signs, Offices };
struct Dressing {
  Frontage frontage;
  glm::vec4 accent;  // the awnings' or the signs' colour
};

Dressing DressingOf(const BlockDef& def) {
  // A small integer hash of where the building stands and how big it is.
  uint32_t h = static_cast<uint32_t>(std::lround(def.placement.position.x * 10.0f)) * 73856093u ^
               static_cast<uint32_t>(std::lround(def.placement.position.z * 10.0f)) * 19349663u ^
               static_cast<uint32_t>(std::lround(def.size.y * 10.0f)) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  static const glm::vec4 kAccents[] = {{0.8f, 0.16f, 0.14f, 1},  {0.12f, 0.55f, 0.3f, 1},
                                       {0.16f, 0.36f, 0.72f, 1}, {0.95f, 0.55f, 0.1f, 1},
                                       {0.1f, 0.6f, 0.62f, 1},   {0.55f, 0.15f, 0.35f, 1}};
  constexpr Frontage kFrontages[] = {Frontage::Awnings, Frontage::Signs, Frontage::Awnings, Frontage::Offices,
                                     Frontage::Signs};
  return {kFrontages[h % 5], kAccents[(h / 5) % 6]};
}

void DressBuilding(Engine& engine, Object& building, const BlockDef& def, const glm::vec4& wall,
                   MaterialSet& materials) {
  const glm::vec3 half = def.size * 0.5f;
  Visual(engine, building, "Roof", MeshShape::Box,
         {def.size.x + 2 * kRoofOverhang, kRoofSlab, def.size.z + 2 * kRoofOverhang},
         materials.Get("Roof", {0.48f, 0.48f, 0.5f, 1}, MaterialLook::Textured("concrete")),
         {0.0f, half.y + kRoofSlab * 0.5f - 0.05f, 0.0f});
  const bool onTheStreet = def.placement.position.y < 0.01f && def.name != "Warehouse";
  if (!onTheStreet || def.size.y < 2.0f * kGroundFloor || std::min(def.size.x, def.size.z) < 4.0f) return;
  const Dressing dressing = DressingOf(def);
  if (dressing.frontage == Frontage::Offices) {
    // A glazed lobby floor and the lift room and plant on the roof.
    Visual(engine, building, "Lobby", MeshShape::Box, {def.size.x + 0.1f, kGroundFloor, def.size.z + 0.1f},
           materials.Get("Lobby Glass", {0.3f, 0.42f, 0.55f, 1}, MaterialLook::Textured("windows")),
           {0.0f, -half.y + kGroundFloor * 0.5f, 0.0f});
    const glm::vec3 plant(std::min(def.size.x * 0.4f, 6.0f), 2.2f, std::min(def.size.z * 0.4f, 5.0f));
    Visual(engine, building, "Roof Plant", MeshShape::Box, plant,
           materials.Get("Roof Plant", {0.62f, 0.63f, 0.66f, 1}, MaterialLook::Textured("concrete")),
           {def.size.x * 0.15f, half.y + kRoofSlab + plant.y * 0.5f - 0.05f, -def.size.z * 0.1f});
    return;
  }
  Visual(engine, building, "Shops", MeshShape::Box, {def.size.x + 0.1f, kGroundFloor, def.size.z + 0.1f},
         materials.Get("Shopfront", {glm::vec3(wall) * 0.9f, 1}, MaterialLook::Textured("shopfront")),
         {0.0f, -half.y + kGroundFloor * 0.5f, 0.0f});
  // Along both long sides, where the shops face a street or a yard.
  const bool alongX = def.size.x >= def.size.z;
  const float length = (alongX ? def.size.x : def.size.z) * 0.86f;
  const float out = (alongX ? half.z : half.x);
  auto accent =
      materials.Get(dressing.frontage == Frontage::Awnings ? "Awning" : "Shop Sign", dressing.accent);
  for (float side : {-1.0f, 1.0f}) {
    if (dressing.frontage == Frontage::Awnings) {
      // Tilted down and out over the pavement, just under the fascia.
      const glm::vec3 at = alongX ? glm::vec3(0.0f, -half.y + kGroundFloor - 0.35f, side * (out + 0.6f))
                                  : glm::vec3(side * (out + 0.6f), -half.y + kGroundFloor - 0.35f, 0.0f);
      const glm::quat tilt = alongX ? glm::angleAxis(glm::radians(side * 14.0f), glm::vec3(1, 0, 0))
                                    : glm::angleAxis(glm::radians(-side * 14.0f), glm::vec3(0, 0, 1));
      const glm::vec3 size = alongX ? glm::vec3(length, 0.1f, 1.2f) : glm::vec3(1.2f, 0.1f, length);
      Visual(engine, building, side < 0 ? "Awning A" : "Awning B", MeshShape::Box, size, accent, at, tilt);
    } else {
      // A board over the shops' fascia, and its lit lettering strip.
      const float board = length * 0.55f;
      const glm::vec3 at = alongX ? glm::vec3(0.0f, -half.y + kGroundFloor + 0.55f, side * (out + 0.12f))
                                  : glm::vec3(side * (out + 0.12f), -half.y + kGroundFloor + 0.55f, 0.0f);
      const glm::vec3 size = alongX ? glm::vec3(board, 0.9f, 0.18f) : glm::vec3(0.18f, 0.9f, board);
      Visual(engine, building, side < 0 ? "Sign A" : "Sign B", MeshShape::Box, size, accent, at);
      const glm::vec3 strip =
          alongX ? glm::vec3(board * 0.7f, 0.28f, 0.2f) : glm::vec3(0.2f, 0.28f, board * 0.7f);
      Visual(engine, building, side < 0 ? "Sign Letters A" : "Sign Letters B", MeshShape::Box, strip,
             materials.Get("Sign Letters", {1.0f, 0.96f, 0.86f, 1}, MaterialLook::Glowing(0.5f)), at);
    }
  }
}

void BuildBlock(Engine& engine, Object& parent, const BlockDef& def, MaterialSet& materials) {
  const BlockLook look = LookOf(def.kind);
  auto material =
      materials.Get(look.material, def.color.value_or(look.color), MaterialLook::Textured(look.texture));
  Object& block = engine.CreateObject(def.name, &parent.GetTransform());
  StandOnBase(block, def.placement, def.size.y);
  // A crane leaves before the full-size box is drawn and made solid, since that box would close
  // the opening between its legs.
  if (def.kind == BlockKind::Crane) {
    BuildCrane(engine, block, def.size, material);
    return;
  }
  Draw(block, MeshShape::Box, def.size, material).castShadows = def.size.y > 0.05f;
  if (look.solid) BoxShape(block, def.size, false);
  if (def.kind == BlockKind::Building)
    DressBuilding(engine, block, def, def.color.value_or(look.color), materials);
}

// The ends should differ, since the direction is divided by the length. For equal ends the count
// of pieces below comes to 0, and only the empty line object is made.
void BuildLine(Engine& engine, Object& parent, const LineDef& def, size_t index, MaterialSet& materials) {
  const glm::vec3 along = def.to - def.from;
  const float length = glm::length(along);
  const glm::vec3 dir = along / length;
  // Heading measured from +Z toward +X: a line along +X gives atan2(1, 0), 90 degrees, which lays
  // the box's long local Z along the line.
  const glm::quat turn = Yaw(glm::degrees(std::atan2(dir.x, dir.z)));
  auto paint = materials.Get("Road Paint", def.color);
  Object& line = engine.CreateObject("Line " + std::to_string(index), &parent.GetTransform());
  // Both values must be above zero to make dashes; otherwise one piece as long as the line is
  // drawn.
  const bool dashed = def.dash > 0.0f && def.gap > 0.0f;
  const float step = dashed ? def.dash + def.gap : length;
  const float piece = dashed ? def.dash : length;
  // Counted, not stepped: a step too small to move a float on would never end,
  // and past the loader's limit the rest of the line is left bare.
  const double wanted = std::ceil((double{length} - 1e-3) / step);
  // Taking off 1 mm before rounding up stops rounding noise from adding a sliver at the end: 10 m
  // at a step of 2 m gives ceil(4.9995) = 5. Infinity and NaN are sorted out first because
  // converting them to int is undefined.
  const int dashes = std::isfinite(wanted)
                         ? static_cast<int>(std::clamp(wanted, 0.0, double{ContentLimits::kMaxDashes}))
                         : 0;
  for (int n = 0; n < dashes; ++n) {
    const float start = static_cast<float>(n) * step;
    // The last dash is cut at the end of the line. With 9 m, dash 2 and gap 2 the starts are 0, 4
    // and 8, and the third dash is 1 m long.
    const float len = std::min(piece, length - start);
    const glm::vec3 centre = def.from + dir * (start + len * 0.5f) + glm::vec3(0, kPaintLift, 0);
    Object& dash = Node(engine, line, "Dash " + std::to_string(n), glm::vec3(0.0f));
    dash.GetTransform().SetPositionAndRotation(centre, turn);
    Draw(dash, MeshShape::Box, {def.width, kPaintThickness, len}, paint).castShadows = false;
  }
}

// Builds each element of a list under its own group object (none for an empty list).
template <class Def, class Build>
Object* Group(Engine& engine, Object& parent, const char* name, const std::vector<Def>& defs, Build build) {
  if (defs.empty()) return nullptr;
  Object& group = engine.CreateObject(name, &parent.GetTransform());
  for (size_t i = 0; i < defs.size(); ++i) build(group, defs[i], i);
  return &group;
}

}  // namespace

void BuildScenery(Engine& engine, Object& parent, const SceneryDef& scenery, MaterialSet& materials,
                  const ParkedBodies& bodies) {
  Group(engine, parent, "Blocks", scenery.blocks,
        [&](Object& g, const BlockDef& d, size_t) { BuildBlock(engine, g, d, materials); });
  Group(engine, parent, "Lines", scenery.lines,
        [&](Object& g, const LineDef& d, size_t i) { BuildLine(engine, g, d, i, materials); });
  Group(engine, parent, "Hurdles", scenery.hurdles,
        [&](Object& g, const HurdleDef& d, size_t i) { BuildHurdle(engine, g, d, i, materials); });
  if (Object* coins =
          Group(engine, parent, "Coins", scenery.coins,
                [&](Object& g, const CoinDef& d, size_t i) { BuildCoin(engine, g, d, i, materials); }))
    coins->AddComponent<CoinsRotator>();
  Group(engine, parent, "Gifts", scenery.gifts,
        [&](Object& g, const GiftDef& d, size_t i) { BuildGift(engine, g, d, i, materials); });
  Group(engine, parent, "Water", scenery.water,
        [&](Object& g, const WaterDef& d, size_t i) { BuildWater(engine, g, d, i, materials); });
  Group(engine, parent, "Vehicles", scenery.vehicles, [&](Object& g, const ParkedVehicleDef& d, size_t i) {
    BuildParkedVehicle(engine, g, d, i, materials, bodies);
  });
  Group(engine, parent, "AnimTriggers", scenery.animTriggers,
        [&](Object& g, const AnimTriggerDef& d, size_t) { BuildAnimTrigger(engine, g, d, materials); });
  Group(engine, parent, "Barriers", scenery.barriers,
        [&](Object& g, const BarrierDef& d, size_t) { BuildBarrier(engine, g, d, materials); });
  BuildTraffic(engine, parent, scenery.traffic, materials, bodies);
}
