/*
 * Builds the free-mode world as one object tree: a root with a branch of destinations, a map
 * pointer and a branch of scenery. Each destination gets a LevelInfo that is filled in with
 * references to the nodes built for it, namely the end positions, the parking bay and the finish
 * effects. Parts that only matter later, such as the "next" markers, the coins and the gift, are
 * built up front but left inactive, so showing them is a matter of switching them on.
 */
#include "gameplay/content/FreeModeBuilder.h"

#include <algorithm>

#include "gameplay/LevelInfo.h"
#include "gameplay/LevelTags.h"
#include "gameplay/content/BuildKit.h"
#include "gameplay/content/MarkerBuilder.h"
#include "gameplay/content/SceneryBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

using platform::Engine;
using platform::MeshShape;
using platform::Object;

namespace {

void BuildDestination(Engine& engine, Object& parent, const DestinationDef& def, MaterialSet& materials) {
  Object& destination = PointAt(engine, parent, def.name, def.parkingPoint.placement);
  auto* info = destination.AddComponent<LevelInfo>();
  // Disabled at once, so a world with several destinations does not start with several enabled
  // LevelInfo components.
  info->SetEnabled(false);
  info->levelType = LevelType::Parking;
  info->levelTime = def.levelTime;
  info->reward = def.reward;
  info->carEndPos = &PointAt(engine, destination, "CarEndPos", def.carEndPos);
  info->cameraEndPos = &PointAt(engine, destination, "CameraEndPos", def.cameraEndPos);

  const VolumeDef& bay = def.parkingPoint;
  // Has to be set before the map marks below, which dereference info->parkingPoint.
  info->parkingPoint = &BuildParkingBay(engine, destination, "ParkingFree", LevelTags::ParkingFree, bay,
                                        kParkingGlow, materials);
  // The longer ground side plus 1: a 3 by 6 bay gives a mark of 7, and the next mark further down
  // becomes 12.6.
  const float markSize = std::max(bay.size.x, bay.size.z) + 1.0f;
  BuildMapMark(engine, *info->parkingPoint, "Bay Mark", markSize, bay.size.y * 0.5f + 0.3f, kMapBay,
               materials);
  // A column of light over the bay, seen over the roofs from across town; the
  // nearest one not yet reached shows a taller amber one instead, and a bigger
  // amber mark on the map (DestinationGuide).
  for (bool next : {false, true}) {
    const float height = next ? kNextBeaconHeight : kBeaconHeight;
    platform::MeshRenderer& beacon =
        Visual(engine, destination, next ? kNextBeaconName : kBeaconName, MeshShape::Cylinder,
               {next ? 1.8f : 1.2f, height, next ? 1.8f : 1.2f},
               materials.Get(next ? "Next Beacon" : "Beacon", next ? kNextBeaconGlow : kBeaconGlow,
                             MaterialLook::Glowing(0.9f)),
               {0.0f, height * 0.5f, 0.0f});
    beacon.castShadows = false;
    // The plain column starts active and the "next" one inactive; switching a destination over
    // means toggling both.
    beacon.GetObject().SetActive(!next);
  }
  // Placed 0.05 higher than "Bay Mark", so the two do not share a height when both are active.
  BuildMapMark(engine, *info->parkingPoint, kNextMarkName, markSize * 1.8f, bay.size.y * 0.5f + 0.35f,
               kMapNext, materials)
      .GetObject()
      .SetActive(false);
  platform::ParticleEffect& coins =
      BuildBurst(engine, destination, "CoinsEnd", bay.placement.Apply({0.0f, 1.5f, 0.0f}),
                 {1.0f, 0.8f, 0.15f, 1.0f}, 2.5f, 60);
  coins.GetObject().SetActive(false);
  info->coinsEnd = &coins.GetObject();
  // One unit past the bay's +z edge: for a bay 6 long, 4 from its centre along its own z axis.
  Object& gift = BuildGiftBox(engine, destination, "GiftBoxEnd",
                              bay.placement.Apply({0.0f, 0.0f, bay.size.z * 0.5f + 1.0f}), materials);
  gift.SetActive(false);
  info->giftBoxEnd = &gift;
}

}  // namespace

Object& BuildFreeMode(Engine& engine, const FreeModeDef& def, const ParkedBodies& bodies) {
  MaterialSet materials;
  Object& root = engine.CreateObject("FreeModeWorld");
  Object& destinations = engine.CreateObject("Destinations", &root.GetTransform());
  for (const DestinationDef& destination : def.destinations)
    BuildDestination(engine, destinations, destination, materials);
  // Above the bays' marks, so it reads over them where the two meet.
  BuildMapMark(engine, root, kNextPointerName, 5.0f, 2.5f, kMapNext, materials).GetObject().SetActive(false);
  BuildScenery(engine, engine.CreateObject("Scenery", &root.GetTransform()), def.scenery, materials, bodies);
  return root;
}
