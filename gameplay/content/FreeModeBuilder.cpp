/*
 * Turns a parsed free-mode definition into a tree of objects: one root with a branch for the
 * destinations and one for the scenery. Each destination carries a LevelInfo that points at its
 * bay, end positions and rewards, so those objects are built first and then linked. One material
 * set is passed through the whole build.
 */
#include "gameplay/content/FreeModeBuilder.h"

#include <algorithm>

#include "gameplay/LevelInfo.h"
#include "gameplay/LevelTags.h"
#include "gameplay/content/BuildKit.h"
#include "gameplay/content/MarkerBuilder.h"
#include "gameplay/content/SceneryBuilder.h"
#include "platform/render/ParticleEffect.h"

using platform::Engine;
using platform::Object;

namespace {

void BuildDestination(Engine& engine, Object& parent, const DestinationDef& def, MaterialSet& materials) {
  Object& destination = PointAt(engine, parent, def.name, def.parkingPoint.placement);
  auto* info = destination.AddComponent<LevelInfo>();
  info->SetEnabled(false);
  info->levelType = LevelType::Parking;
  info->levelTime = def.levelTime;
  info->reward = def.reward;
  info->carEndPos = &PointAt(engine, destination, "CarEndPos", def.carEndPos);
  info->cameraEndPos = &PointAt(engine, destination, "CameraEndPos", def.cameraEndPos);

  const VolumeDef& bay = def.parkingPoint;
  info->parkingPoint = &BuildParkingBay(engine, destination, "ParkingFree", LevelTags::ParkingFree, bay,
                                        kParkingGlow, materials);
  // The longer side of the bay sets the mark's size: a bay 3 wide, 2 high and 6 long gives 6 + 1 =
  // 7, and 1 + 0.3 = 1.3 for the height.
  BuildMapMark(engine, *info->parkingPoint, "Bay Mark", std::max(bay.size.x, bay.size.z) + 1.0f,
               bay.size.y * 0.5f + 0.3f, kMapBay, materials);
  platform::ParticleEffect& coins =
      BuildBurst(engine, destination, "CoinsEnd", bay.placement.Apply({0.0f, 1.5f, 0.0f}),
                 {1.0f, 0.8f, 0.15f, 1.0f}, 2.5f, 60);
  coins.GetObject().SetActive(false);
  info->coinsEnd = &coins.GetObject();
  // Placed through the bay's own placement, so it turns with the bay: one metre past the +Z end,
  // or z = 4 for a bay 6 long.
  Object& gift = BuildGiftBox(engine, destination, "GiftBoxEnd",
                              bay.placement.Apply({0.0f, 0.0f, bay.size.z * 0.5f + 1.0f}), materials);
  gift.SetActive(false);
  info->giftBoxEnd = &gift;
}

}  // namespace

// The spawn in the definition is not used here; LoadFreeModeSpawn reads it separately.
Object& BuildFreeMode(Engine& engine, const FreeModeDef& def, const ParkedBodies& bodies) {
  MaterialSet materials;
  Object& root = engine.CreateObject("FreeModeWorld");
  Object& destinations = engine.CreateObject("Destinations", &root.GetTransform());
  for (const DestinationDef& destination : def.destinations)
    BuildDestination(engine, destinations, destination, materials);
  BuildScenery(engine, engine.CreateObject("Scenery", &root.GetTransform()), def.scenery, materials, bodies);
  return root;
}
