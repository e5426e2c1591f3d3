/*
 * Builds the props of a level or world: hurdles, coins, gifts, water, parked vehicles and
 * animation triggers. Each builder creates one tagged object that carries the collider, solid for
 * hurdles and vehicles and a trigger for the rest, and hangs extra shapes below it as children.
 * Coins and gifts start with a looping animator, while an animation trigger's animator starts
 * disabled. Except for coins, the origin is the middle of the prop's height, so child offsets
 * count from there.
 */
#include "gameplay/content/PropBuilder.h"

#include <string>

#include "gameplay/LevelTags.h"
#include "gameplay/content/MarkerBuilder.h"
#include "gameplay/content/VehicleBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using platform::Engine;
using platform::MeshShape;
using platform::Object;

namespace {

// One size serves both the collider and the main shape, so what is seen and what is hit change
// together.
struct HurdleLook {
  const char* name;
  MeshShape shape;
  glm::vec3 size;
  glm::vec4 color;
};

HurdleLook LookOf(HurdleKind kind) {
  switch (kind) {
    case HurdleKind::Cone:
      return {"Cone", MeshShape::Cone, {0.45f, 0.75f, 0.45f}, {1.0f, 0.45f, 0.05f, 1}};
    case HurdleKind::Barrier:
      return {"Barrier", MeshShape::Box, {2.0f, 1.0f, 0.35f}, {0.95f, 0.95f, 0.95f, 1}};
    case HurdleKind::Block:
      return {"Block", MeshShape::Box, {1.6f, 0.8f, 0.6f}, {0.66f, 0.66f, 0.64f, 1}};
  }
  // For a value outside the enum's cases: a plain white one-metre box, so the hurdle can still be
  // seen and hit.
  return {"Hurdle", MeshShape::Box, glm::vec3(1.0f), glm::vec4(1.0f)};
}

// The size sets the collider and also bounds the drawn body, whether that is a shaped mesh or
// plain boxes.
struct ParkedLook {
  const char* name;
  glm::vec3 size;     // the whole vehicle
  float cabinLength;  // glass box on top, from the rear
  float wheelRadius;
};

ParkedLook LookOf(ParkedModel model) {
  switch (model) {
    case ParkedModel::Car:
      return {"Parked Car", {1.8f, 1.45f, 4.3f}, 2.3f, 0.32f};
    case ParkedModel::Van:
      return {"Parked Van", {2.0f, 2.2f, 5.0f}, 3.9f, 0.36f};
  }
  return {"Parked Vehicle", {1.8f, 1.5f, 4.3f}, 2.3f, 0.32f};
}

}  // namespace

// The struck hurdle flashes the material of its own renderer, so the renderer
// sits on the object with the collider; stripes are children.
void BuildHurdle(Engine& engine, Object& parent, const HurdleDef& def, size_t index, MaterialSet& materials) {
  const HurdleLook look = LookOf(def.kind);
  Object& hurdle =
      engine.CreateObject(std::string(look.name) + " " + std::to_string(index), &parent.GetTransform());
  hurdle.SetTag(LevelTags::Hurdle);
  StandOnBase(hurdle, def.placement, look.size.y);
  // A box even for the cone, so its collider is wider than the drawn shape towards the tip.
  BoxShape(hurdle, look.size, false);
  Draw(hurdle, look.shape, look.size, materials.Get(std::string("Hurdle ") + look.name, look.color));
  auto stripe = materials.Get("Hazard Red", {0.85f, 0.1f, 0.08f, 1});
  switch (def.kind) {
    case HurdleKind::Cone:
      // The cone's origin is 0.375 above the ground, so the plate's centre at -0.375 + 0.02 lets
      // its 0.04 thickness rest on the ground.
      Visual(engine, hurdle, "Base", MeshShape::Box, {0.5f, 0.04f, 0.5f},
             materials.Get("Rubber", {0.08f, 0.08f, 0.08f, 1}), {0.0f, -look.size.y * 0.5f + 0.02f, 0.0f})
          .detail = true;
      Visual(engine, hurdle, "Band", MeshShape::Cylinder, {0.26f, 0.08f, 0.26f},
             materials.Get("Reflective White", glm::vec4(1.0f), MaterialLook::Glowing(0.3f)),
             {0.0f, 0.08f, 0.0f})
          .detail = true;
      break;
    case HurdleKind::Barrier:
      // Stripes at x = -0.6, 0 and 0.6. They are 0.02 deeper than the barrier and so show 1 cm
      // proud on its front and back.
      for (int i = 0; i < 3; ++i)
        Visual(engine, hurdle, "Stripe " + std::to_string(i), MeshShape::Box,
               {0.3f, 0.35f, look.size.z + 0.02f}, stripe,
               {-0.6f + 0.6f * static_cast<float>(i), 0.15f, 0.0f});
      break;
    case HurdleKind::Block:
      // Larger than the block in both width and depth, so one box shows as a band around all four
      // sides.
      Visual(engine, hurdle, "Stripe", MeshShape::Box, {look.size.x + 0.02f, 0.12f, look.size.z + 0.02f},
             stripe, {0.0f, 0.2f, 0.0f});
      break;
  }
}

void BuildCoin(Engine& engine, Object& parent, const CoinDef& def, size_t index, MaterialSet& materials) {
  Object& coin = engine.CreateObject("Coin " + std::to_string(index), &parent.GetTransform());
  coin.SetTag(LevelTags::Coin);
  // The def gives the point on the ground and the coin floats a metre above it. With a radius of
  // 0.7 the trigger reaches down to 0.3 above that point.
  coin.GetTransform().SetPosition(def.position + glm::vec3(0.0f, 1.0f, 0.0f));
  auto* collider = coin.AddComponent<platform::SphereCollider>();
  collider->SetRadius(0.7f);
  collider->SetTrigger(true);
  auto* spin = coin.AddComponent<platform::Animator>();
  spin->clip = "coin_spin";
  spin->clipLength = 1.2f;
  spin->loop = true;
  // The cylinder is flat along its own axis; turning that axis to Z stands the coin on its edge.
  Visual(engine, coin, "Disc", MeshShape::Cylinder, {0.7f, 0.08f, 0.7f},
         materials.Get("Coin Gold", {1.0f, 0.8f, 0.15f, 1}, MaterialLook::Glowing(0.35f)), glm::vec3(0.0f),
         AlongZ());
}

void BuildGift(Engine& engine, Object& parent, const GiftDef& def, size_t index, MaterialSet& materials) {
  Object& gift = BuildGiftBox(engine, parent, "Gift " + std::to_string(index), def.position, materials);
  gift.SetTag(LevelTags::Gift);
  // Wider than the 0.8 box by 0.3 on each side, so the gift is collected slightly before the
  // vehicle touches the drawn shape.
  BoxShape(gift, glm::vec3(1.4f), true);
  auto* bob = gift.AddComponent<platform::Animator>();
  bob->clip = "gift_bob";
  bob->clipLength = 2.0f;
  bob->loop = true;
}

void BuildWater(Engine& engine, Object& parent, const WaterDef& def, size_t index, MaterialSet& materials) {
  Object& water = engine.CreateObject("Water " + std::to_string(index), &parent.GetTransform());
  water.SetTag(LevelTags::Water);
  StandOnBase(water, def.placement, def.size.y);
  BoxShape(water, def.size, true);
  Draw(water, MeshShape::Box, def.size,
       materials.Get("Water", {0.1f, 0.35f, 0.75f, 0.6f}, MaterialLook::SeeThrough(0.1f, "water")))
      .castShadows = false;
}

namespace {

// A shaped body stretched to fill the parked vehicle's box above its wheels' clearance.
bool DrawParkedBody(Engine& engine, Object& car, const std::vector<BodyPiece>& body, const ParkedLook& look,
                    const glm::vec4& colour, MaterialSet& materials) {
  const float clearance = look.wheelRadius * 0.7f;
  // The bounds start inside out, so the first vertex sets both. With no vertices at all the extent
  // stays negative and the test below returns false.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const BodyPiece& piece : body)
    if (piece.mesh)
      for (const glm::vec3& p : piece.mesh->positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
  const glm::vec3 extent = high - low;
  // A mesh flat along any axis would divide by zero in the scale. Nothing has been drawn yet, so
  // the caller can still fall back to boxes.
  if (extent.x <= 0.0f || extent.y <= 0.0f || extent.z <= 0.0f) return false;
  // Each axis is scaled on its own, so proportions may change. For the car, a mesh 2 high is
  // scaled by (1.45 - 0.224) / 2 = 0.613 in height.
  const glm::vec3 scale = glm::vec3(look.size.x, look.size.y - clearance, look.size.z) / extent;
  const glm::vec3 middle = (low + high) * 0.5f;
  // Centres the scaled mesh across and along the car and puts its lowest point at the clearance:
  // for the car -0.725 + 0.224 = -0.501, which brings its top to 0.725, the top of the collider.
  const glm::vec3 offset(-middle.x * scale.x, -look.size.y * 0.5f + clearance - low.y * scale.y,
                         -middle.z * scale.z);
  DrawBody(engine, car, body, colour, materials, scale, offset);
  return true;
}

}  // namespace

void BuildParkedVehicle(Engine& engine, Object& parent, const ParkedVehicleDef& def, size_t index,
                        MaterialSet& materials, const ParkedBodies& bodies) {
  const ParkedLook look = LookOf(def.model);
  Object& car =
      engine.CreateObject(std::string(look.name) + " " + std::to_string(index), &parent.GetTransform());
  car.SetTag(LevelTags::Vehicle);
  StandOnBase(car, def.placement, look.size.y);
  BoxShape(car, look.size, false);

  const glm::vec3 half = look.size * 0.5f;
  const float r = look.wheelRadius;
  const float bottom = -half.y;
  // A car takes a body by its index, so neighbours differ and a rebuild gives the same ones: with
  // three bodies, index 4 takes number 1. Testing for an empty list first keeps the modulo from
  // dividing by zero. Cars without bodies borrow the van's, which may be empty too.
  const std::vector<BodyPiece>& body = def.model == ParkedModel::Van ? bodies.van
                                       : bodies.cars.empty()         ? bodies.van
                                                             : bodies.cars[index % bodies.cars.size()];
  // Plain boxes stand in when there is no body or its mesh cannot be scaled. For the car the lower
  // box runs from -0.533 to 0.192.
  if (body.empty() || !DrawParkedBody(engine, car, body, look, def.color, materials)) {
    const float bodyHeight = look.size.y * 0.5f;
    auto paint = materials.Get("Parked Paint", def.color);
    Visual(engine, car, "Body", MeshShape::Box, {look.size.x, bodyHeight, look.size.z}, paint,
           {0.0f, bottom + r * 0.6f + bodyHeight * 0.5f, 0.0f});
    // What remains up to the roof: for the car 0.725 - 0.192 = 0.533, so the two boxes meet
    // without a gap.
    const float cabinHeight = half.y - (bottom + r * 0.6f + bodyHeight);
    // The cabin starts 0.3 in from the rear; on the car it spans z from -1.85 to 0.45.
    Visual(engine, car, "Cabin", MeshShape::Box, {look.size.x - 0.1f, cabinHeight, look.cabinLength},
           materials.Get("Parked Glass", {0.12f, 0.16f, 0.22f, 1}),
           {0.0f, half.y - cabinHeight * 0.5f, -half.z + 0.3f + look.cabinLength * 0.5f});
  }
  auto tyre = materials.Get("Tyre", {0.05f, 0.05f, 0.05f, 1});
  const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  // Bit 0 of i picks the side and bit 1 the axle, in the order of the names: i = 2 gives -x and
  // -z, the rear left wheel. The wheels are added to shaped and boxed bodies alike.
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? half.x - 0.12f : -half.x + 0.12f;
    const float z = (i & 2) ? -half.z + 0.8f : half.z - 0.8f;
    Visual(engine, car, names[i], MeshShape::Cylinder, {2 * r, 0.22f, 2 * r}, tyre, {x, bottom + r, z},
           AlongX())
        .detail = true;
  }
}

void BuildAnimTrigger(Engine& engine, Object& parent, const AnimTriggerDef& def, MaterialSet& materials) {
  Object& trigger = engine.CreateObject(def.name, &parent.GetTransform());
  trigger.SetTag(LevelTags::AnimTrigger);
  StandOnBase(trigger, def.placement, def.size.y);
  BoxShape(trigger, def.size, true);
  // The rules enable it when the player drives in; until then it holds still.
  auto* animator = trigger.AddComponent<platform::Animator>();
  animator->clip = def.clip;
  animator->clipLength = def.clipLength;
  animator->SetEnabled(false);
  // Without an arm the trigger has no visible shape, just its volume and the clip.
  if (!def.barrierArm) return;

  // The arm hangs from a pivot on top of its post, across the whole volume:
  // drawn only, so a late opening never becomes a crash.
  const glm::vec3 half = def.size * 0.5f;
  // Height of the arm above the ground, 0.2 below the top of the 1.2 post.
  const float armHeight = 1.0f;
  auto post = materials.Get("Barrier Post", {0.3f, 0.3f, 0.32f, 1});
  Visual(engine, trigger, "Barrier Post", MeshShape::Box, {0.3f, 1.2f, 0.3f}, post,
         {-half.x - 0.3f, -half.y + 0.6f, 0.0f});
  // The arm is a child shifted by half its length, so its near end sits on the pivot and turning
  // the pivot swings the far end. For a volume 6 wide the arm is 6.3 long and runs from the post
  // at -3.3 to the far edge at 3.
  Object& pivot = Node(engine, trigger, "Barrier Pivot", {-half.x - 0.3f, -half.y + armHeight, 0.0f});
  Visual(engine, pivot, "Barrier Arm", MeshShape::Box, {def.size.x + 0.3f, 0.12f, 0.12f},
         materials.Get("Hazard Red", {0.85f, 0.1f, 0.08f, 1}), {(def.size.x + 0.3f) * 0.5f, 0.0f, 0.0f});
  // It swings up over the clip once the player's arrival enables the animator.
  platform::Animator::PoseBlend swing;
  swing.node = &pivot;
  // A positive turn about +Z lifts the arm's +X end; at 80 degrees it stands almost upright.
  swing.on = glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1));
  animator->poseBlends.push_back(swing);
}
