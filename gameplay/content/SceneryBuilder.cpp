#include "gameplay/content/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/content/MarkerBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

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

BlockLook LookOf(BlockKind kind) {
  switch (kind) {
    case BlockKind::Ground: return {"Ground", {0.42f, 0.44f, 0.4f, 1}, "concrete", true};
    case BlockKind::Grass: return {"Grass", {0.3f, 0.55f, 0.25f, 1}, "grass", false};
    case BlockKind::Road: return {"Road", {0.2f, 0.2f, 0.22f, 1}, "asphalt", false};
    case BlockKind::Pavement: return {"Pavement", {0.62f, 0.6f, 0.57f, 1}, "paving", true};
    case BlockKind::Marking: return {"Marking", {0.95f, 0.95f, 0.92f, 1}, "", false};
    case BlockKind::Kerb: return {"Kerb", {0.75f, 0.75f, 0.72f, 1}, "", true};
    case BlockKind::Wall: return {"Wall", {0.7f, 0.66f, 0.6f, 1}, "brick", true};
    case BlockKind::Building: return {"Building", {0.78f, 0.74f, 0.66f, 1}, "windows", true};
    case BlockKind::Container: return {"Container", {0.15f, 0.4f, 0.7f, 1}, "container", true};
    case BlockKind::Crane: return {"Crane", {0.95f, 0.7f, 0.1f, 1}, "", true};
    case BlockKind::Quay: return {"Quay", {0.55f, 0.55f, 0.52f, 1}, "concrete", true};
  }
  return {"Block", glm::vec4(1), "", true};
}

// Road paint sits just above the road surface (1 cm), below anything else.
constexpr float kPaintLift = 0.012f;
constexpr float kPaintThickness = 0.004f;

// A gantry crane: four solid legs at the corners of its footprint and two
// beams across the top, drawn and solid alike.
void BuildCrane(Engine& engine, Object& crane, const glm::vec3& size, std::shared_ptr<platform::Material> paint) {
  const glm::vec3 half = size * 0.5f;
  const float leg = 0.8f;
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? half.x - leg * 0.5f : -half.x + leg * 0.5f;
    const float z = (i & 2) ? half.z - leg * 0.5f : -half.z + leg * 0.5f;
    Object& o = Draw(Node(engine, crane, "Leg " + std::to_string(i), {x, 0.0f, z}), MeshShape::Box,
                     {leg, size.y, leg}, paint)
                    .GetObject();
    BoxShape(o, {leg, size.y, leg}, false);
  }
  for (int side = 0; side < 2; ++side) {
    const float z = side ? half.z - leg * 0.5f : -half.z + leg * 0.5f;
    Object& o = Draw(Node(engine, crane, "Beam " + std::to_string(side), {0.0f, half.y - 0.6f, z}),
                     MeshShape::Box, {size.x, 1.2f, leg}, paint)
                    .GetObject();
    BoxShape(o, {size.x, 1.2f, leg}, false);
  }
}

void BuildBlock(Engine& engine, Object& parent, const BlockDef& def, MaterialSet& materials) {
  const BlockLook look = LookOf(def.kind);
  auto material = materials.Get(look.material, def.color.value_or(look.color), MaterialLook::Textured(look.texture));
  Object& block = engine.CreateObject(def.name, &parent.GetTransform());
  StandOnBase(block, def.placement, def.size.y);
  if (def.kind == BlockKind::Crane) {
    BuildCrane(engine, block, def.size, material);
    return;
  }
  Draw(block, MeshShape::Box, def.size, material).castShadows = def.size.y > 0.05f;
  if (look.solid) BoxShape(block, def.size, false);
}

void BuildLine(Engine& engine, Object& parent, const LineDef& def, size_t index, MaterialSet& materials) {
  const glm::vec3 along = def.to - def.from;
  const float length = glm::length(along);
  const glm::vec3 dir = along / length;
  const glm::quat turn = Yaw(glm::degrees(std::atan2(dir.x, dir.z)));
  auto paint = materials.Get("Road Paint", def.color);
  Object& line = engine.CreateObject("Line " + std::to_string(index), &parent.GetTransform());
  const bool dashed = def.dash > 0.0f && def.gap > 0.0f;
  const float step = dashed ? def.dash + def.gap : length;
  const float piece = dashed ? def.dash : length;
  int n = 0;
  for (float start = 0.0f; start < length - 1e-3f; start += step, ++n) {
    const float len = std::min(piece, length - start);
    const glm::vec3 centre = def.from + dir * (start + len * 0.5f) + glm::vec3(0, kPaintLift, 0);
    Object& dash = Node(engine, line, "Dash " + std::to_string(n), glm::vec3(0.0f));
    dash.GetTransform().SetPositionAndRotation(centre, turn);
    Draw(dash, MeshShape::Box, {def.width, kPaintThickness, len}, paint).castShadows = false;
  }
}

struct HurdleLook {
  const char* name;
  MeshShape shape;
  glm::vec3 size;
  glm::vec4 color;
};

HurdleLook LookOf(HurdleKind kind) {
  switch (kind) {
    case HurdleKind::Cone: return {"Cone", MeshShape::Cone, {0.45f, 0.75f, 0.45f}, {1.0f, 0.45f, 0.05f, 1}};
    case HurdleKind::Barrier: return {"Barrier", MeshShape::Box, {2.0f, 1.0f, 0.35f}, {0.95f, 0.95f, 0.95f, 1}};
    case HurdleKind::Block: return {"Block", MeshShape::Box, {1.6f, 0.8f, 0.6f}, {0.66f, 0.66f, 0.64f, 1}};
  }
  return {"Hurdle", MeshShape::Box, glm::vec3(1.0f), glm::vec4(1.0f)};
}

// The struck hurdle flashes the material of its own renderer, so the renderer
// sits on the object with the collider; stripes are children.
void BuildHurdle(Engine& engine, Object& parent, const HurdleDef& def, size_t index, MaterialSet& materials) {
  const HurdleLook look = LookOf(def.kind);
  Object& hurdle = engine.CreateObject(std::string(look.name) + " " + std::to_string(index), &parent.GetTransform());
  hurdle.SetTag("Hurdle");
  StandOnBase(hurdle, def.placement, look.size.y);
  BoxShape(hurdle, look.size, false);
  Draw(hurdle, look.shape, look.size, materials.Get(std::string("Hurdle ") + look.name, look.color));
  auto stripe = materials.Get("Hazard Red", {0.85f, 0.1f, 0.08f, 1});
  switch (def.kind) {
    case HurdleKind::Cone:
      Visual(engine, hurdle, "Base", MeshShape::Box, {0.5f, 0.04f, 0.5f}, materials.Get("Rubber", {0.08f, 0.08f, 0.08f, 1}),
             {0.0f, -look.size.y * 0.5f + 0.02f, 0.0f});
      Visual(engine, hurdle, "Band", MeshShape::Cylinder, {0.26f, 0.08f, 0.26f},
             materials.Get("Reflective White", glm::vec4(1.0f), MaterialLook::Glowing(0.3f)), {0.0f, 0.08f, 0.0f});
      break;
    case HurdleKind::Barrier:
      for (int i = 0; i < 3; ++i)
        Visual(engine, hurdle, "Stripe " + std::to_string(i), MeshShape::Box, {0.3f, 0.35f, look.size.z + 0.02f},
               stripe, {-0.6f + 0.6f * static_cast<float>(i), 0.15f, 0.0f});
      break;
    case HurdleKind::Block:
      Visual(engine, hurdle, "Stripe", MeshShape::Box, {look.size.x + 0.02f, 0.12f, look.size.z + 0.02f}, stripe,
             {0.0f, 0.2f, 0.0f});
      break;
  }
}

void BuildCoin(Engine& engine, Object& parent, const CoinDef& def, size_t index, MaterialSet& materials) {
  Object& coin = engine.CreateObject("Coin " + std::to_string(index), &parent.GetTransform());
  coin.SetTag("Coin");
  coin.GetTransform().SetPosition(def.position + glm::vec3(0.0f, 1.0f, 0.0f));
  auto* collider = coin.AddComponent<platform::SphereCollider>();
  collider->SetRadius(0.7f);
  collider->SetTrigger(true);
  auto* spin = coin.AddComponent<platform::Animator>();
  spin->clip = "coin_spin";
  spin->clipLength = 1.2f;
  spin->loop = true;
  Visual(engine, coin, "Disc", MeshShape::Cylinder, {0.7f, 0.08f, 0.7f},
         materials.Get("Coin Gold", {1.0f, 0.8f, 0.15f, 1}, MaterialLook::Glowing(0.35f)), glm::vec3(0.0f), AlongZ());
}

void BuildGift(Engine& engine, Object& parent, const GiftDef& def, size_t index, MaterialSet& materials) {
  Object& gift = BuildGiftBox(engine, parent, "Gift " + std::to_string(index), def.position, materials);
  gift.SetTag("Gift");
  BoxShape(gift, glm::vec3(1.4f), true);
  auto* bob = gift.AddComponent<platform::Animator>();
  bob->clip = "gift_bob";
  bob->clipLength = 2.0f;
  bob->loop = true;
}

void BuildWater(Engine& engine, Object& parent, const WaterDef& def, size_t index, MaterialSet& materials) {
  Object& water = engine.CreateObject("Water " + std::to_string(index), &parent.GetTransform());
  water.SetTag("Water");
  StandOnBase(water, def.placement, def.size.y);
  BoxShape(water, def.size, true);
  Draw(water, MeshShape::Box, def.size,
       materials.Get("Water", {0.1f, 0.35f, 0.75f, 0.6f}, MaterialLook::SeeThrough(0.1f, "water")))
      .castShadows = false;
}

struct ParkedLook {
  const char* name;
  glm::vec3 size;      // the whole vehicle
  float cabinLength;   // glass box on top, from the rear
  float wheelRadius;
};

ParkedLook LookOf(ParkedModel model) {
  switch (model) {
    case ParkedModel::Car: return {"Parked Car", {1.8f, 1.45f, 4.3f}, 2.3f, 0.32f};
    case ParkedModel::Van: return {"Parked Van", {2.0f, 2.2f, 5.0f}, 3.9f, 0.36f};
  }
  return {"Parked Vehicle", {1.8f, 1.5f, 4.3f}, 2.3f, 0.32f};
}

void BuildParkedVehicle(Engine& engine, Object& parent, const ParkedVehicleDef& def, size_t index,
                        MaterialSet& materials) {
  const ParkedLook look = LookOf(def.model);
  Object& car = engine.CreateObject(std::string(look.name) + " " + std::to_string(index), &parent.GetTransform());
  car.SetTag("Vehicle");
  StandOnBase(car, def.placement, look.size.y);
  BoxShape(car, look.size, false);

  const glm::vec3 half = look.size * 0.5f;
  const float r = look.wheelRadius;
  const float bodyHeight = look.size.y * 0.5f;
  const float bottom = -half.y;
  auto paint = materials.Get("Parked Paint", def.color);
  Visual(engine, car, "Body", MeshShape::Box, {look.size.x, bodyHeight, look.size.z}, paint,
         {0.0f, bottom + r * 0.6f + bodyHeight * 0.5f, 0.0f});
  const float cabinHeight = half.y - (bottom + r * 0.6f + bodyHeight);
  Visual(engine, car, "Cabin", MeshShape::Box, {look.size.x - 0.1f, cabinHeight, look.cabinLength},
         materials.Get("Parked Glass", {0.12f, 0.16f, 0.22f, 1}),
         {0.0f, half.y - cabinHeight * 0.5f, -half.z + 0.3f + look.cabinLength * 0.5f});
  auto tyre = materials.Get("Tyre", {0.05f, 0.05f, 0.05f, 1});
  const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? half.x - 0.12f : -half.x + 0.12f;
    const float z = (i & 2) ? -half.z + 0.8f : half.z - 0.8f;
    Visual(engine, car, names[i], MeshShape::Cylinder, {2 * r, 0.22f, 2 * r}, tyre, {x, bottom + r, z}, AlongX());
  }
}

void BuildAnimTrigger(Engine& engine, Object& parent, const AnimTriggerDef& def, MaterialSet& materials) {
  Object& trigger = engine.CreateObject(def.name, &parent.GetTransform());
  trigger.SetTag("AnimTrigger");
  StandOnBase(trigger, def.placement, def.size.y);
  BoxShape(trigger, def.size, true);
  // The rules enable it when the player drives in; until then it holds still.
  auto* animator = trigger.AddComponent<platform::Animator>();
  animator->clip = def.clip;
  animator->clipLength = def.clipLength;
  animator->SetEnabled(false);
  if (!def.barrierArm) return;

  // The arm hangs from a pivot on top of its post, across the whole volume:
  // drawn only, so a late opening never becomes a crash.
  const glm::vec3 half = def.size * 0.5f;
  const float armHeight = 1.0f;
  auto post = materials.Get("Barrier Post", {0.3f, 0.3f, 0.32f, 1});
  Visual(engine, trigger, "Barrier Post", MeshShape::Box, {0.3f, 1.2f, 0.3f}, post,
         {-half.x - 0.3f, -half.y + 0.6f, 0.0f});
  Object& pivot = Node(engine, trigger, "Barrier Pivot", {-half.x - 0.3f, -half.y + armHeight, 0.0f});
  Visual(engine, pivot, "Barrier Arm", MeshShape::Box, {def.size.x + 0.3f, 0.12f, 0.12f},
         materials.Get("Hazard Red", {0.85f, 0.1f, 0.08f, 1}), {(def.size.x + 0.3f) * 0.5f, 0.0f, 0.0f});
}

// Builds each element of a list under its own group object.
template <class Def, class Build>
void Group(Engine& engine, Object& parent, const char* name, const std::vector<Def>& defs, Build build) {
  if (defs.empty()) return;
  Object& group = engine.CreateObject(name, &parent.GetTransform());
  for (size_t i = 0; i < defs.size(); ++i) build(group, defs[i], i);
}

}  // namespace

void BuildScenery(Engine& engine, Object& parent, const SceneryDef& scenery, MaterialSet& materials) {
  Group(engine, parent, "Blocks", scenery.blocks,
        [&](Object& g, const BlockDef& d, size_t) { BuildBlock(engine, g, d, materials); });
  Group(engine, parent, "Lines", scenery.lines,
        [&](Object& g, const LineDef& d, size_t i) { BuildLine(engine, g, d, i, materials); });
  Group(engine, parent, "Hurdles", scenery.hurdles,
        [&](Object& g, const HurdleDef& d, size_t i) { BuildHurdle(engine, g, d, i, materials); });
  Group(engine, parent, "Coins", scenery.coins,
        [&](Object& g, const CoinDef& d, size_t i) { BuildCoin(engine, g, d, i, materials); });
  Group(engine, parent, "Gifts", scenery.gifts,
        [&](Object& g, const GiftDef& d, size_t i) { BuildGift(engine, g, d, i, materials); });
  Group(engine, parent, "Water", scenery.water,
        [&](Object& g, const WaterDef& d, size_t i) { BuildWater(engine, g, d, i, materials); });
  Group(engine, parent, "Vehicles", scenery.vehicles,
        [&](Object& g, const ParkedVehicleDef& d, size_t i) { BuildParkedVehicle(engine, g, d, i, materials); });
  Group(engine, parent, "AnimTriggers", scenery.animTriggers,
        [&](Object& g, const AnimTriggerDef& d, size_t) { BuildAnimTrigger(engine, g, d, materials); });
}
