/*
 * Reads a level's JSON text into a LevelDef, collecting problems instead of stopping at the first.
 * ParseLevelDef reads the common fields, then CheckTypeFields handles what depends on the level
 * type, and ResolvePoints fills in the poses the file may omit. That order matters: the later
 * steps work from the bays, checkpoints and pick-up flag the earlier ones have read. A def comes
 * back even when problems were found, so callers must look at `errors` before relying on it.
 */
#include "gameplay/content/LevelLoader.h"

#include <utility>

#include "gameplay/GameRules.h"
#include "gameplay/content/ContentReader.h"
#include "gameplay/content/SceneryLoader.h"
#include "gameplay/content/VolumePoints.h"

namespace {

// Used both ways, for reading the type and for naming it, so a new level type needs an entry here.
const std::vector<std::pair<std::string_view, LevelType>> kLevelTypes = {
    {"ForkLifter", LevelType::ForkLifter}, {"Truck", LevelType::Truck}, {"Parking", LevelType::Parking}};

void ReadCheckpoints(ContentReader& r, std::string_view key, std::vector<CheckpointDef>& out) {
  r.Each(key, Need::Optional, [&](ContentReader& item, size_t) {
    const size_t before = item.ErrorCount();
    CheckpointDef point;
    ReadPlacement(item, point.volume.placement);
    item.Size("size", point.volume.size, Need::Optional);
    if (item.ErrorCount() == before) out.push_back(point);  // the chain skips a broken gate
  });
}

void ReadLoad(ContentReader& r, LoadDef& load) {
  r.Nested("objToLift", Need::Required, [&](ContentReader& item) {
    ReadPlacement(item, load.placement);
    item.Int("crates", load.crates, Need::Optional, NumberRange::Between(0, 4));
    item.Color("crateColor", load.crateColor);
  });
}

// What only one level type may have, and what each type needs.
void CheckTypeFields(ContentReader& r, LevelDef& def) {
  if (def.levelType == LevelType::ForkLifter) {
    // The flag follows the read: if the bay could not be read, the pick-up's pose is not resolved
    // and the builder makes no pick-up.
    def.hasPickUp = ReadVolume(r, "parkingPoint1", def.parkingPoint1, Need::Required);
    ReadLoad(r, def.objToLift);
    if (def.waypoints2.empty())
      r.Fail("waypoints2", "a ForkLifter level needs at least one checkpoint after lifting");
    return;
  }
  // For the other types these fields are reported rather than silently ignored.
  for (const char* key : {"parkingPoint1", "parkingPos1", "objToLift", "waypoints2"})
    if (r.Has(key)) r.Fail(key, "only ForkLifter levels have this");
}

// Poses the file may leave out, and the ones it gives that must fit their bays.
void ResolvePoints(ContentReader& r, LevelDef& def) {
  // The default goes in first and the file's pose, if there is one, replaces it. The check runs
  // only on a pose the file gave. A bay of 3.2 by 6 m accepts points up to 1.6 m to either side of
  // its middle and 3 m along it, in the bay's own frame, edges included.
  def.carEndPos = StandInside(def.parkingPoint);
  if (ReadPose(r, "carEndPos", def.carEndPos, Need::Optional) &&
      !def.parkingPoint.Contains(def.carEndPos.position))
    r.Fail("carEndPos", "must lie inside 'parkingPoint'");
  def.cameraEndPos = EndShotOf(def.parkingPoint);
  ReadPose(r, "cameraEndPos", def.cameraEndPos, Need::Optional);

  if (def.hasPickUp) {
    def.parkingPos1 = StandInside(def.parkingPoint1);
    if (ReadPose(r, "parkingPos1", def.parkingPos1, Need::Optional) &&
        !def.parkingPoint1.Contains(def.parkingPos1.position))
      r.Fail("parkingPos1", "must lie inside 'parkingPoint1'");
  }

  // The first target is the first thing the player must reach: the first checkpoint, else the
  // pick-up bay, else the final bay. hasPickUp must be settled by now.
  def.firstPoint = !def.waypoints1.empty() ? MiddleOf(def.waypoints1.front().volume)
                   : def.hasPickUp         ? MiddleOf(def.parkingPoint1)
                                           : MiddleOf(def.parkingPoint);
  ReadPose(r, "firstPoint", def.firstPoint, Need::Optional);
}

// "stars": {"two": 60, "three": 40}: seconds of the clock for two and three
// stars. Three stars ask for a quicker drive than two, and both lie within the
// level's time.
void ReadStarSeconds(ContentReader& r, LevelDef& def) {
  // Both defaults come from levelTime, which therefore has to be read before this is called.
  def.twoStarSeconds = GameRules::DefaultTwoStarSeconds(def.levelTime);
  def.threeStarSeconds = GameRules::DefaultThreeStarSeconds(def.levelTime);
  r.Nested("stars", Need::Optional, [&](ContentReader& item) {
    item.Int("two", def.twoStarSeconds, Need::Required, NumberRange::Between(1, def.levelTime));
    // The upper bound is the value just read for "two", so "two" must be read first. With "two" at
    // 60, "three" may be 1 to 60; equal values pass.
    item.Int("three", def.threeStarSeconds, Need::Required, NumberRange::Between(1, def.twoStarSeconds));
  });
}

}  // namespace

std::string_view LevelTypeName(LevelType type) {
  for (const auto& [name, value] : kLevelTypes)
    if (value == type) return name;
  // Reached only for a value that is missing from the table.
  return "?";
}

std::optional<LevelDef> ParseLevelDef(std::string_view text, const std::string& file,
                                      std::vector<std::string>& errors) {
  std::optional<nlohmann::json> json = ContentReader::Parse(text, file, errors);
  if (!json) return std::nullopt;
  ContentReader r(*json, file, "level", errors);
  if (!r.IsObject()) return std::nullopt;

  LevelDef def;
  r.String("name", def.name, Need::Optional);
  const bool typeKnown = r.Enum("levelType", def.levelType, kLevelTypes);
  r.Int("levelTime", def.levelTime, Need::Required, NumberRange::AtLeast(1));
  r.Int("reward", def.reward, Need::Required, NumberRange::AtLeast(0));
  ReadStarSeconds(r, def);
  ReadPose(r, "startPos", def.startPos, Need::Required);
  ReadCheckpoints(r, "waypoints1", def.waypoints1);
  ReadCheckpoints(r, "waypoints2", def.waypoints2);
  ReadVolume(r, "parkingPoint", def.parkingPoint, Need::Required);
  // With the type unknown, which fields belong is unknown too: no more noise.
  if (typeKnown)
    CheckTypeFields(r, def);
  else
    for (const char* key : {"parkingPoint1", "parkingPos1", "objToLift"}) r.Has(key);
  ResolvePoints(r, def);
  r.Vec3List("hintRoute", def.hintRoute);
  ReadScenery(r, def.scenery);
  r.Finish();
  return def;
}
