/*
 * Fills a SceneryDef from a content file through a ContentReader, which also counts the mistakes
 * found. ReadScenery goes through the lists in turn, and ReadList hands each element to a reader
 * for its type. The element readers return nothing: they report a mistake to the ContentReader,
 * and ReadList compares the error count before and after to decide whether the element is kept. So
 * a reader may leave its def half filled once something has gone wrong. ReadPlacement is the piece
 * the others share.
 */
#include "gameplay/content/SceneryLoader.h"

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "gameplay/content/ContentLimits.h"

namespace {

// The spellings a file may use. KindName searches the same table the other way round for default
// names, so a new BlockKind needs a row here for both directions to work.
const std::vector<std::pair<std::string_view, BlockKind>> kBlockKinds = {
    {"ground", BlockKind::Ground},     {"grass", BlockKind::Grass},       {"road", BlockKind::Road},
    {"pavement", BlockKind::Pavement}, {"marking", BlockKind::Marking},   {"kerb", BlockKind::Kerb},
    {"wall", BlockKind::Wall},         {"building", BlockKind::Building}, {"container", BlockKind::Container},
    {"crates", BlockKind::Crates},     {"crane", BlockKind::Crane},       {"quay", BlockKind::Quay},
};

const std::vector<std::pair<std::string_view, HurdleKind>> kHurdleKinds = {
    {"cone", HurdleKind::Cone}, {"barrier", HurdleKind::Barrier}, {"block", HurdleKind::Block}};

const std::vector<std::pair<std::string_view, ParkedModel>> kParkedModels = {{"car", ParkedModel::Car},
                                                                             {"van", ParkedModel::Van}};

std::string_view KindName(BlockKind kind) {
  for (const auto& [name, value] : kBlockKinds)
    if (value == kind) return name;
  return "block";
}

void ReadBlock(ContentReader& r, size_t index, BlockDef& block) {
  r.Enum("kind", block.kind, kBlockKinds);
  // The default name needs the kind, so it is set after "kind" is read and before the optional
  // "name" can replace it: a wall at index 3 is "wall 3".
  block.name = std::string(KindName(block.kind)) + " " + std::to_string(index);
  r.String("name", block.name, Need::Optional);
  ReadPlacement(r, block.placement);
  r.Size("size", block.size);
  // Read into a local so that block.color stays empty without a colour in the file, which is what
  // selects the kind's own colour.
  glm::vec4 color;
  if (r.Color("color", color)) block.color = color;
}

std::string Metres(double v) {
  std::ostringstream text;
  text << v << " m";
  return text.str();
}

// A line is drawn as one box per dash, so its length and dashes are bounded.
void ReadLine(ContentReader& r, LineDef& line) {
  const bool from = r.Vec3("from", line.from);
  // Vec3 stands before `from` in the condition so that "to" is read and checked even when "from"
  // was wrong. The checks on both points wait for `ends`, or they would judge the default points.
  const bool ends = r.Vec3("to", line.to) && from;
  // Worked out in double: squaring a large float coordinate such as 1e20 would overflow a float.
  const double length = glm::length(glm::dvec3(line.to) - glm::dvec3(line.from));
  std::ostringstream problem;
  if (ends && line.from == line.to) {
    r.Fail("to", "must differ from 'from'");
  } else if (ends && length > ContentLimits::kMaxSize) {
    problem << "a line may be at most " << Metres(ContentLimits::kMaxSize) << " long, this one is "
            << Metres(length);
    r.Fail("to", problem.str());
  }
  r.Float("width", line.width, Need::Optional, NumberRange::Length());
  const bool dash =
      r.Float("dash", line.dash, Need::Optional, NumberRange::Between(0, ContentLimits::kMaxSize));
  const bool gap = r.Float("gap", line.gap, Need::Optional, NumberRange::Between(0, ContentLimits::kMaxSize));
  r.Color("color", line.color);
  // Both figures must be above zero for a dashed line; a dash of 2 with a gap of 0 is solid and
  // skips the checks below.
  if (!(line.dash > 0.0f && line.gap > 0.0f)) return;  // solid
  // One dash per dash and gap together, rounded up for a started one: 10 m with dash 2 and gap 1
  // gives 10 / 3, so 4 dashes.
  const double dashes = std::ceil(length / (double{line.dash} + line.gap));
  problem.str("");
  // The minimum lengths are tested before the count, so a tiny dash is reported as such and not as
  // too many dashes. At most one of the three problems is reported.
  if (dash && line.dash < ContentLimits::kMinDash) {
    problem << "a dash of a dashed line must be at least " << Metres(ContentLimits::kMinDash);
    r.Fail("dash", problem.str());
  } else if (gap && line.gap < ContentLimits::kMinDash) {
    problem << "a gap of a dashed line must be at least " << Metres(ContentLimits::kMinDash);
    r.Fail("gap", problem.str());
  } else if (ends && dashes > ContentLimits::kMaxDashes) {
    problem << "the line would need " << static_cast<long long>(dashes) << " dashes, more than the "
            << ContentLimits::kMaxDashes << " a line may have; make the dashes longer or the line shorter";
    r.Fail("dash", problem.str());
  }
}

void ReadAnimTrigger(ContentReader& r, size_t index, AnimTriggerDef& trigger) {
  trigger.name = "AnimTrigger " + std::to_string(index);
  r.String("name", trigger.name, Need::Optional);
  ReadPlacement(r, trigger.placement);
  r.Size("size", trigger.size, Need::Optional);
  r.String("clip", trigger.clip, Need::Optional);
  r.Float("clipLength", trigger.clipLength, Need::Optional, NumberRange::Above(0));
  r.Bool("barrierArm", trigger.barrierArm);
}

// The moving cars: a lane with a mistake is left out with its cars, and a
// world with none left has no traffic.
void ReadTraffic(ContentReader& r, TrafficDef& out) {
  // Read as a signed number and limited to 0 or more, so the cast to the unsigned seed cannot
  // change its value.
  int32_t seed = 1;
  if (r.Int("seed", seed, Need::Optional, NumberRange::AtLeast(0))) out.seed = static_cast<uint32_t>(seed);
  r.Float("speed", out.speed, Need::Optional, NumberRange::Between(0.5, 30));
  r.Each("lanes", Need::Required, [&](ContentReader& item, size_t) {
    const size_t before = item.ErrorCount();
    TrafficLaneDef lane;
    item.Vec3List("points", lane.points, Need::Required);
    item.Int("cars", lane.cars, Need::Optional, NumberRange::Between(0, 200));
    // The number of points is judged only when the lane has no mistake so far, so a list that
    // failed to read is not also called too short. The Fail here raises the count, which makes the
    // next test drop the lane.
    if (item.ErrorCount() == before && lane.points.size() < 3)
      item.Fail("points", "a lane is a closed loop of at least 3 points");
    if (item.ErrorCount() == before) out.lanes.push_back(std::move(lane));
  });
  r.Each("crossings", Need::Optional, [&](ContentReader& item, size_t) {
    const size_t before = item.ErrorCount();
    TrafficCrossingDef crossing;
    item.Vec3("position", crossing.position);
    item.Float("radius", crossing.radius, Need::Optional, NumberRange::Between(1, 50));
    if (item.ErrorCount() == before) out.crossings.push_back(crossing);
  });
}

// Reads a list field into `out`, one element per object of the file. An
// element with a mistake is left out: better a missing cone than one at the
// origin, or a wall of the wrong size.
template <class Def, class Read>
void ReadList(ContentReader& r, std::string_view key, std::vector<Def>& out, Read read) {
  r.Each(key, Need::Optional, [&](ContentReader& item, size_t index) {
    // Compared with the count at the start of this element, not with zero, so an earlier mistake
    // does not drop the good elements after it.
    const size_t before = item.ErrorCount();
    Def def;
    read(item, index, def);
    if (item.ErrorCount() == before) out.push_back(std::move(def));
  });
}

}  // namespace

// "yaw" is the short form for a turn about Y alone: 90 becomes the angles {0, 90, 0}. With neither
// key the caller's rotation stays, and with both it also stays but an error is reported.
void ReadPlacement(ContentReader& r, Placement& out, Need positionNeed) {
  r.Vec3("position", out.position, positionNeed);
  const bool hasYaw = r.Has("yaw");
  const bool hasRotation = r.Has("rotation");
  if (hasYaw && hasRotation) {
    r.Fail("rotation", "give either 'yaw' or 'rotation', not both");
    return;
  }
  if (hasYaw) {
    float yaw = 0.0f;
    if (r.Float("yaw", yaw, Need::Optional)) out.eulerDegrees = {0.0f, yaw, 0.0f};
  } else if (hasRotation) {
    r.Vec3("rotation", out.eulerDegrees, Need::Optional);
  }
}

// `need` is about the object as a whole. Once it is there its "position" is required, as
// ReadPlacement is called with its default; the same goes for ReadVolume.
bool ReadPose(ContentReader& r, std::string_view key, Placement& out, Need need) {
  return r.Nested(key, need, [&](ContentReader& pose) { ReadPlacement(pose, out); });
}

bool ReadVolume(ContentReader& r, std::string_view key, VolumeDef& out, Need need) {
  return r.Nested(key, need, [&](ContentReader& volume) {
    ReadPlacement(volume, out.placement);
    volume.Size("size", out.size, Need::Optional);
  });
}

// Elements are appended and `out` is not cleared first, so a caller should pass a fresh def unless
// it wants to add to one.
void ReadScenery(ContentReader& r, SceneryDef& out) {
  ReadList(r, "blocks", out.blocks, ReadBlock);
  ReadList(r, "lines", out.lines, [](ContentReader& item, size_t, LineDef& line) { ReadLine(item, line); });
  ReadList(r, "hurdles", out.hurdles, [](ContentReader& item, size_t, HurdleDef& hurdle) {
    item.Enum("kind", hurdle.kind, kHurdleKinds);
    ReadPlacement(item, hurdle.placement);
  });
  ReadList(r, "coins", out.coins,
           [](ContentReader& item, size_t, CoinDef& coin) { item.Vec3("position", coin.position); });
  ReadList(r, "gifts", out.gifts,
           [](ContentReader& item, size_t, GiftDef& gift) { item.Vec3("position", gift.position); });
  ReadList(r, "water", out.water, [](ContentReader& item, size_t, WaterDef& water) {
    ReadPlacement(item, water.placement);
    item.Size("size", water.size);
  });
  ReadList(r, "vehicles", out.vehicles, [](ContentReader& item, size_t, ParkedVehicleDef& vehicle) {
    item.Enum("model", vehicle.model, kParkedModels, Need::Optional);
    ReadPlacement(item, vehicle.placement);
    item.Color("color", vehicle.color);
  });
  ReadList(r, "animTriggers", out.animTriggers, ReadAnimTrigger);
  // An object and not a list, so it bypasses ReadList: a mistake inside costs single lanes or
  // crossings, not the whole traffic.
  r.Nested("traffic", Need::Optional, [&](ContentReader& t) { ReadTraffic(t, out.traffic); });
  ReadList(r, "barriers", out.barriers, [](ContentReader& item, size_t index, BarrierDef& barrier) {
    barrier.name = "Barrier " + std::to_string(index);
    item.String("name", barrier.name, Need::Optional);
    ReadPlacement(item, barrier.placement);
    item.Float("width", barrier.width, Need::Optional, NumberRange::Between(2, 40));
  });
}
