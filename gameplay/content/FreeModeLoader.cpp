/*
 * Turns the free-mode JSON text into a FreeModeDef. Text that does not parse or is not an object
 * ends the call at once; later problems go into the shared error list while reading goes on. A
 * list entry is read into a local first and joins the def only if reading it added no error.
 */
#include "gameplay/content/FreeModeLoader.h"

#include "gameplay/content/ContentReader.h"
#include "gameplay/content/SceneryLoader.h"
#include "gameplay/content/VolumePoints.h"

namespace {

void ReadDestination(ContentReader& r, size_t index, DestinationDef& d) {
  d.name = "Destination " + std::to_string(index);
  r.String("name", d.name, Need::Optional);
  ReadVolume(r, "parkingPoint", d.parkingPoint, Need::Required);
  // The pose in the bay is set before the optional read, so a file without 'carEndPos' still has
  // one. The containment test applies to a pose that was read, not to this default.
  d.carEndPos = StandInside(d.parkingPoint);
  if (ReadPose(r, "carEndPos", d.carEndPos, Need::Optional) && !d.parkingPoint.Contains(d.carEndPos.position))
    r.Fail("carEndPos", "must lie inside 'parkingPoint'");
  d.cameraEndPos = EndShotOf(d.parkingPoint);
  ReadPose(r, "cameraEndPos", d.cameraEndPos, Need::Optional);
  r.Int("levelTime", d.levelTime, Need::Optional, NumberRange::AtLeast(1));
  r.Int("reward", d.reward, Need::Optional, NumberRange::AtLeast(0));
}

}  // namespace

std::optional<FreeModeDef> ParseFreeModeDef(std::string_view text, const std::string& file,
                                            std::vector<std::string>& errors) {
  std::optional<nlohmann::json> json = ContentReader::Parse(text, file, errors);
  if (!json) return std::nullopt;
  ContentReader r(*json, file, "world", errors);
  if (!r.IsObject()) return std::nullopt;

  FreeModeDef def;
  ReadPose(r, "spawn", def.spawn, Need::Required);
  r.Each("destinations", Need::Required, [&](ContentReader& item, size_t index) {
    const size_t before = item.ErrorCount();
    DestinationDef destination;
    ReadDestination(item, index, destination);
    if (item.ErrorCount() == before) def.destinations.push_back(std::move(destination));
  });
  // A missing key is the Required read's concern. This catches a list that is present but empty,
  // or whose entries were all dropped for errors.
  if (r.Has("destinations") && def.destinations.empty())
    r.Fail("destinations", "the world needs at least one destination");
  r.Each("barrierSpots", Need::Optional, [&](ContentReader& item, size_t index) {
    const size_t before = item.ErrorCount();
    BarrierSpotDef spot;
    spot.name = "Barrier Spot " + std::to_string(index);
    item.String("name", spot.name, Need::Optional);
    ReadPlacement(item, spot.placement);
    item.Float("width", spot.width, Need::Optional, NumberRange::Above(0));
    if (item.ErrorCount() == before) def.barrierSpots.push_back(std::move(spot));
  });
  ReadScenery(r, def.scenery);
  r.Finish();
  return def;
}
