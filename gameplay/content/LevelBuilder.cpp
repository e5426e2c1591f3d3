/*
 * Turns a finished LevelDef into a tree of objects under one root and stores the objects the rules
 * need in the root's LevelInfo. BuildLevel runs once from top to bottom: plain values and the
 * arrow material first, then points, checkpoint chains and bays, then the end effect, the scenery
 * and the hint route. One MaterialSet is handed to the builders along the way. The arrow material
 * has to exist before the chains, because their gates are drawn with it. Nothing is validated
 * here, so the def must come complete from the loader.
 */
#include "gameplay/content/LevelBuilder.h"

#include <algorithm>

#include "gameplay/LevelInfo.h"
#include "gameplay/LevelTags.h"
#include "gameplay/PointRefs.h"
#include "gameplay/content/BuildKit.h"
#include "gameplay/content/MarkerBuilder.h"
#include "gameplay/content/SceneryBuilder.h"
#include "platform/render/ParticleEffect.h"

using platform::Engine;
using platform::MeshShape;
using platform::Object;

namespace {

constexpr glm::vec3 kPalletSize{1.2f, 0.15f, 1.0f};
constexpr glm::vec3 kCrateSize{0.9f, 0.6f, 0.8f};

// A group whose children are the checkpoints in order, each linked to the next.
Object& BuildChain(Engine& engine, Object& root, const std::string& name,
                   const std::vector<CheckpointDef>& points,
                   const std::shared_ptr<platform::Material>& arrowMat, MaterialSet& materials) {
  // The group is made even for an empty list, so LevelInfo's waypoints1 and waypoints2 point at an
  // object in levels without such checkpoints too.
  Object& group = engine.CreateObject(name, &root.GetTransform());
  Object* previous = nullptr;
  for (size_t i = 0; i < points.size(); ++i) {
    Object& gate = BuildCheckpoint(engine, group, name + " Point " + std::to_string(i + 1), points[i].volume,
                                   arrowMat, materials);
    // The height counts from the gate's origin: half the gate plus a little, so a gate 3.5 m high
    // has its mark 1.95 m up.
    BuildMapMark(engine, gate, "Checkpoint Mark", 4.0f, points[i].volume.size.y * 0.5f + 0.2f, kMapCheckpoint,
                 materials);
    // The link is put on the earlier gate once the next one exists. The last gate is given none
    // here, which ends the chain.
    if (previous) previous->AddComponent<PointRefs>()->nextPoint = &gate;
    previous = &gate;
  }
  return group;
}

// The load's origin is the middle of its pallet: the forks carry it there.
Object& BuildLoad(Engine& engine, Object& root, const LoadDef& def, MaterialSet& materials) {
  Object& load = engine.CreateObject("Load", &root.GetTransform());
  // Only the pallet's height is passed, not the whole stack's, so adding crates does not move the
  // origin.
  StandOnBase(load, def.placement, kPalletSize.y);
  Draw(load, MeshShape::Box, kPalletSize,
       materials.Get("Pallet Wood", {0.6f, 0.45f, 0.28f, 1}, MaterialLook::Textured("wood")));
  auto crate = materials.Get("Crate", def.crateColor, MaterialLook::Textured("crate"));
  // Crates stack upwards from the pallet's top at 0.075 m: the first has its centre at 0.375 m,
  // the second at 0.975 m. A count of 0 leaves a bare pallet.
  for (int i = 0; i < def.crates; ++i)
    Visual(engine, load, "Crate " + std::to_string(i), MeshShape::Box, kCrateSize, crate,
           {0.0f, kPalletSize.y * 0.5f + kCrateSize.y * (0.5f + static_cast<float>(i)), 0.0f});
  return load;
}

}  // namespace

Object& BuildLevel(Engine& engine, const LevelDef& def, const std::string& rootName,
                   const ParkedBodies& bodies) {
  MaterialSet materials;
  Object& root = engine.CreateObject(rootName);
  auto* info = root.AddComponent<LevelInfo>();
  info->levelType = def.levelType;
  info->levelTime = def.levelTime;
  info->reward = def.reward;
  info->twoStarSeconds = def.twoStarSeconds;
  info->threeStarSeconds = def.threeStarSeconds;
  info->arrowTextures = {std::make_shared<platform::Texture>(platform::Texture{"arrow_a"}),
                         std::make_shared<platform::Texture>(platform::Texture{"arrow_b"})};
  // Both chains are handed this same material and LevelInfo keeps it too, so a change made through
  // LevelInfo, such as swapping the texture, shows on the gates of both chains at once.
  info->arrowMat = platform::Material::Make("Checkpoint Arrow", {0.2f, 0.95f, 0.35f, 0.45f});
  info->arrowMat->transparent = true;
  info->arrowMat->emission = 0.7f;
  info->arrowMat->mainTexture = info->arrowTextures[0];

  info->startPos = &PointAt(engine, root, "StartPos", def.startPos);
  info->firstPoint = &PointAt(engine, root, "FirstPoint", def.firstPoint);
  info->waypoints1 = &BuildChain(engine, root, "Waypoints1", def.waypoints1, info->arrowMat, materials);
  info->waypoints2 = &BuildChain(engine, root, "Waypoints2", def.waypoints2, info->arrowMat, materials);
  info->parkingPoint = &BuildParkingBay(engine, root, "ParkingPoint", LevelTags::ParkingPoint,
                                        def.parkingPoint, kParkingGlow, materials);
  // The disc is a metre wider than the bay's longer side, so it shows around the bay from above: a
  // bay of 3.2 by 6 m gets one 7 m across.
  BuildMapMark(engine, *info->parkingPoint, "Bay Mark",
               std::max(def.parkingPoint.size.x, def.parkingPoint.size.z) + 1.0f,
               def.parkingPoint.size.y * 0.5f + 0.3f, kMapBay, materials);
  info->carEndPos = &PointAt(engine, root, "CarEndPos", def.carEndPos);
  info->cameraEndPos = &PointAt(engine, root, "CameraEndPos", def.cameraEndPos);
  // Without a pick-up these three LevelInfo fields are not touched, so code using them must allow
  // for levels that have no load.
  if (def.hasPickUp) {
    info->parkingPoint1 = &BuildParkingBay(engine, root, "ParkingPoint1", LevelTags::ParkingPoint1,
                                           def.parkingPoint1, kPickUpGlow, materials);
    BuildMapMark(engine, *info->parkingPoint1, "Pick-up Mark",
                 std::max(def.parkingPoint1.size.x, def.parkingPoint1.size.z) + 1.0f,
                 def.parkingPoint1.size.y * 0.5f + 0.3f, kMapPickUp, materials);
    info->parkingPos1 = &PointAt(engine, root, "ParkingPos1", def.parkingPos1);
    info->objToLift = &BuildLoad(engine, root, def.objToLift, materials);
  }
  // One metre over the top of the bay, worked out in the bay's own frame so that it follows the
  // bay's turn: 3 m above the floor for a bay 2 m high.
  const glm::vec3 above = def.parkingPoint.placement.Apply({0.0f, def.parkingPoint.size.y + 1.0f, 0.0f});
  platform::ParticleEffect& celebration =
      BuildBurst(engine, root, "EndParticles", above, {1.0f, 0.85f, 0.2f, 1.0f}, 3.0f, 80);
  celebration.playOnEnable = true;  // the completion shows it by switching it on
  info->endParticles = &celebration.GetObject();

  BuildScenery(engine, engine.CreateObject("Scenery", &root.GetTransform()), def.scenery, materials, bodies);
  // The drivable line for a driver that needs help, one empty child per point.
  Object& route = engine.CreateObject("HintRoute", &root.GetTransform());
  // The children's order is the driving order. Names count from 0 here, while the gates' names
  // count from 1.
  for (size_t i = 0; i < def.hintRoute.size(); ++i)
    PointAt(engine, route, "Route Point " + std::to_string(i), Placement{def.hintRoute[i], {}});
  // Its band on the mini-map lies apart: the route's children are its points.
  BuildMapRoute(engine, engine.CreateObject("MapRoute", &root.GetTransform()), def.hintRoute, materials);
  return root;
}
