#pragma once

#include <cstddef>
#include <vector>

#include "gameplay/content/BuildKit.h"
#include "gameplay/content/MeshLoader.h"
#include "gameplay/content/SceneryDef.h"

// The things in a level the rules react to, each under `parent`, tagged and
// with the collider the rules expect: hurdles (solid, drawn on themselves so
// a strike can flash them), coins, gifts, water, parked vehicles (solid) and
// animation triggers (their Animator disabled until the player drives in).
// `index` numbers the object's name.

void BuildHurdle(platform::Engine& engine, platform::Object& parent, const HurdleDef& def, size_t index,
                 MaterialSet& materials);
void BuildCoin(platform::Engine& engine, platform::Object& parent, const CoinDef& def, size_t index,
               MaterialSet& materials);
void BuildGift(platform::Engine& engine, platform::Object& parent, const GiftDef& def, size_t index,
               MaterialSet& materials);
void BuildWater(platform::Engine& engine, platform::Object& parent, const WaterDef& def, size_t index,
                MaterialSet& materials);
// The shaped bodies parked vehicles are drawn with: a car one of `cars`
// (picked by its index, so a car park is a mix), a van `van`. Without them a
// parked vehicle is drawn from boxes.
struct ParkedBodies {
  std::vector<std::vector<BodyPiece>> cars;
  std::vector<BodyPiece> van;
};
void BuildParkedVehicle(platform::Engine& engine, platform::Object& parent, const ParkedVehicleDef& def,
                        size_t index, MaterialSet& materials, const ParkedBodies& bodies = {});
void BuildAnimTrigger(platform::Engine& engine, platform::Object& parent, const AnimTriggerDef& def,
                      MaterialSet& materials);
