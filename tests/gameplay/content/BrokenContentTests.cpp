/*
 * Feeds small JSON documents to the level, vehicle, free-mode and mesh parsers and checks the
 * error lines they append and what they still return. Most cases take a good document as a json
 * value, change one thing, dump it to text and send it through ErrorsOf, which picks the parser by
 * FileKind; a case passes when one error line holds all its fragments. Numbers that a double
 * cannot hold go in through a marker value, swapped for raw digits after the dump. Tests that look
 * at the parsed result call the parser themselves.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gameplay/content/FreeModeLoader.h"
#include "gameplay/content/LevelLoader.h"
#include "gameplay/content/MeshLoader.h"
#include "gameplay/content/VehicleLoader.h"
#include "tests/gameplay/content/ContentTestSupport.h"

using nlohmann::json;

namespace {

// The smallest files each loader accepts without a complaint; every broken
// case below is one of these with a single thing wrong.
json GoodLevel() {
  // The cases reach into this file by index and the later tests count its entries, so three
  // hurdles, two waypoints, one block and a reward of 500 are relied on below. The bay's explicit
  // yaw matters too: one case adds a rotation beside it to provoke the clash.
  return json::parse(R"({
    "levelType": "Parking", "levelTime": 90, "reward": 500,
    "startPos": {"position": [0, 0, 0], "yaw": 0},
    "parkingPoint": {"position": [0, 0, 40], "yaw": 0, "size": [3.2, 2, 5.6]},
    "waypoints1": [{"position": [0, 0, 10]}, {"position": [0, 0, 20]}],
    "blocks": [{"kind": "ground", "position": [0, -1, 0], "size": [50, 1, 100]}],
    "hurdles": [{"kind": "cone", "position": [4, 0, 5]}, {"kind": "cone", "position": [-4, 0, 5]},
                {"kind": "barrier", "position": [4, 0, 15], "yaw": 90}]
  })");
}

// The mover's height, the middle number of its position, is 0 and so lies within min 0 and max 1;
// a case raises it to 3 to leave that range. The third wheel is there for the case that breaks
// wheels[2].
json GoodVehicles() {
  const json vehicle = json::parse(R"({
    "name": "Test Car", "mass": 1200,
    "colliders": [{"kind": "box", "center": [0, 0.75, 0], "size": [1.8, 1.5, 4]}],
    "parts": [{"name": "Body", "position": [0, 0.6, 0], "size": [1.8, 0.6, 4], "paint": "body"}],
    "wheels": [{"name": "Wheel FL", "position": [-0.8, 0.3, 1.2]}, {"name": "Wheel FR", "position": [0.8, 0.3, 1.2]},
               {"name": "Wheel RL", "position": [-0.8, 0.3, -1.2]}],
    "mover": {"position": [0, 0, 2], "min": 0, "max": 1}
  })");
  // Two copies of the same vehicle let a case break the second and check that the error says
  // vehicles[1], not just the first entry. Each copy is a separate value, so editing one leaves
  // the other good.
  return json{{"vehicles", json::array({vehicle, vehicle})}};
}

// The single destination gives its bay only a position, so this file also shows that yaw and size
// may be left out there. With just one entry, losing it leaves the world with no destination at
// all.
json GoodWorld() {
  return json::parse(R"({
    "spawn": {"position": [0, 0, 0]},
    "destinations": [{"name": "Shop", "parkingPoint": {"position": [20, 0, 20]}}]
  })");
}

// Selects the parser, the file label and the good document together. A new kind needs a branch in
// ErrorsOf, FileName and GoodFile alike.
enum class FileKind { Level, Vehicles, World };

// A case is given either by an edit or by rawText. With rawText set the edit is null and must not
// be called, since calling an empty std::function throws.
struct BrokenCase {
  const char* what;
  FileKind kind;
  std::function<void(json&)> edit;         // applied to the good file
  // The views point at string literals, which last for the whole run. A fragment put together at
  // run time would need storage that outlives the case.
  std::vector<std::string_view> mentions;  // all in one error line (a list that owns its items)
  // For text that no edit of a json value could produce, such as a document cut off halfway. The
  // default lets the other cases leave it out.
  const char* rawText = nullptr;           // replaces the file when set
};

// Starts from an empty list on every call, so the number of lines returned belongs to this one
// text. The parsed definition is dropped; tests that need it call the parser directly.
std::vector<std::string> ErrorsOf(FileKind kind, const std::string& text, const std::string& file) {
  std::vector<std::string> errors;
  switch (kind) {
    case FileKind::Level:
      ParseLevelDef(text, file, errors);
      break;
    case FileKind::Vehicles:
      ParseVehicleDefs(text, file, errors);
      break;
    case FileKind::World:
      ParseFreeModeDef(text, file, errors);
      break;
  }
  return errors;
}

// The cases spell these paths out in their expected fragments, so a change here has to be made
// there as well.
const char* FileName(FileKind kind) {
  switch (kind) {
    case FileKind::Level:
      return "levels/city/00.json";
    case FileKind::Vehicles:
      return "vehicles.json";
    case FileKind::World:
      return "freemode.json";
  }
  // Every enumerator has returned by now; this covers a value outside the enumeration, as does the
  // empty json at the end of GoodFile.
  return "";
}

json GoodFile(FileKind kind) {
  switch (kind) {
    case FileKind::Level:
      return GoodLevel();
    case FileKind::Vehicles:
      return GoodVehicles();
    case FileKind::World:
      return GoodWorld();
  }
  return {};
}

// A forklift level that is complete but for what a case takes away.
void MakeForkLifter(json& level) {
  // Changing the type alone would not do: the pick-up bay, the load and the second group of
  // checkpoints are each demanded of a ForkLifter level. The final bay and the first checkpoints
  // stay those of GoodLevel.
  level["levelType"] = "ForkLifter";
  level["parkingPoint1"] = {{"position", {0, 0, 25}}};
  level["objToLift"] = {{"position", {0, 0, 26.5}}};
  // json::array keeps this a list with one object in it. Bare braces around a name and its value
  // would be read as an object instead.
  level["waypoints2"] = json::array({json{{"position", {0, 0, 32}}}});
}

}  // namespace

// The baseline for the tables below. If a good file had a complaint of its own, a broken case
// could match that line instead of the one its edit should cause.
TEST(ContentLoaders, AcceptTheSmallestGoodFiles) {
  for (FileKind kind : {FileKind::Level, FileKind::Vehicles, FileKind::World}) {
    const std::vector<std::string> errors = ErrorsOf(kind, GoodFile(kind).dump(), FileName(kind));
    EXPECT_TRUE(errors.empty()) << FileName(kind) << "\n" << Joined(errors);
  }
  json forklift = GoodLevel();
  MakeForkLifter(forklift);
  const std::vector<std::string> errors = ErrorsOf(FileKind::Level, forklift.dump(), "levels/port/01.json");
  EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// Each entry states which file, which object, which field and what reason an error must give.
// Object paths carry their index, so most cases that break a list element also check that the
// right element is named.
TEST(ContentLoaders, NameTheFileObjectAndFieldOfEveryMistake) {
  const std::vector<BrokenCase> cases = {
      // --- whole files ---
      {"not JSON",
       FileKind::Level,
       nullptr,
       {"levels/city/00.json", "not valid JSON", "line 1"},
       R"({"levelType": "Parking", )"},
      {"a list at the top",
       FileKind::Level,
       nullptr,
       {"levels/city/00.json", "level", "expected a JSON object"},
       "[1, 2]"},
      {"misspelt field",
       FileKind::Level,
       [](json& j) { j["hurdels"] = json::array(); },
       {"level", "field 'hurdels'", "unknown field"}},
      // --- level fields ---
      {"missing required field",
       FileKind::Level,
       [](json& j) { j.erase("levelTime"); },
       {"levels/city/00.json", "level", "field 'levelTime'", "missing"}},
      {"wrong type",
       FileKind::Level,
       [](json& j) { j["levelTime"] = "ninety"; },
       {"level", "field 'levelTime'", "expected a number"}},
      {"fractional seconds",
       FileKind::Level,
       [](json& j) { j["levelTime"] = 90.5; },
       {"level", "field 'levelTime'", "whole number"}},
      {"negative levelTime",
       FileKind::Level,
       [](json& j) { j["levelTime"] = -5; },
       {"level", "field 'levelTime'", "at least 1", "got -5"}},
      {"two-star seconds past the level's time",
       FileKind::Level,
       [](json& j) {
         // The good level allows 90 seconds, so a two-star limit of 95 could not be missed by
         // anyone who finishes. The three-star value of 40 is in order, which leaves 'two' as the
         // one at fault.
         j["stars"] = {{"two", 95}, {"three", 40}};
       },
       {"stars", "field 'two'", "got 95"}},
      {"three stars slower than two",
       FileKind::Level,
       [](json& j) {
         // Three stars must ask for a faster drive than two, and 60 seconds is slower than 50.
         // Both are under the level's 90 seconds, so only their order is wrong.
         j["stars"] = {{"two", 50}, {"three", 60}};
       },
       {"stars", "field 'three'", "got 60"}},
      {"traffic lane of two points",
       FileKind::Level,
       [](json& j) {
         // Going from one point to another and back encloses nothing, so two points cannot make a
         // loop. In the braces, pairs that begin with a string become an object, while the points
         // begin with numbers and stay lists.
         j["traffic"] = {{"lanes", json::array({{{"points", {{0, 0, 0}, {5, 0, 5}}}, {"cars", 2}}})}};
       },
       {"traffic.lanes[0]", "field 'points'", "closed loop"}},
      {"traffic without lanes",
       FileKind::Level,
       [](json& j) {
         j["traffic"] = {{"seed", 3}};
       },
       {"traffic", "field 'lanes'", "missing"}},
      {"number beyond float range",
       FileKind::Level,
       [](json& j) { j["hurdles"][0]["yaw"] = 1e39; },
       {"hurdles[0]", "field 'yaw'", "expected a number", "got 1e+39"}},
      {"count beyond a whole number's range",
       FileKind::Level,
       [](json& j) { j["reward"] = 5000000000; },
       {"level", "field 'reward'", "too large"}},
      {"unknown levelType",
       FileKind::Level,
       [](json& j) { j["levelType"] = "Boat"; },
       {"level", "field 'levelType'", "unknown value 'Boat'", "ForkLifter, Truck, Parking"}},
      {"a vec3 with 2 numbers",
       FileKind::Level,
       [](json& j) {
         // Uses the last of the three hurdles, so an error that named the first or just the list
         // would not match.
         j["hurdles"][2]["position"] = {1, 2};
       },
       {"levels/city/00.json", "hurdles[2]", "field 'position'", "expected [x, y, z]"}},
      {"a waypoint without position",
       FileKind::Level,
       [](json& j) { j["waypoints1"][1].erase("position"); },
       {"waypoints1[1]", "field 'position'", "missing"}},
      {"a list element that is not an object",
       FileKind::Level,
       [](json& j) { j["hurdles"][1] = 7; },
       {"hurdles[1]", "expected a JSON object"}},
      {"nested object field",
       FileKind::Level,
       [](json& j) {
         // Only the height is 0, which shows that each side is checked and that the lower bound
         // itself is refused.
         j["parkingPoint"]["size"] = {3, 0, 5};
       },
       {"parkingPoint", "field 'size'", "above 0"}},
      {"yaw and rotation together",
       FileKind::Level,
       [](json& j) {
         // The good bay already has a yaw of 0. Writing it counts as choosing yaw, even at 0, so
         // adding a rotation makes two answers to one question.
         j["parkingPoint"]["rotation"] = {0, 90, 0};
       },
       {"parkingPoint", "field 'rotation'", "either 'yaw' or 'rotation'"}},
      {"unknown hurdle kind",
       FileKind::Level,
       [](json& j) { j["hurdles"][0]["kind"] = "pothole"; },
       {"hurdles[0]", "field 'kind'", "unknown value 'pothole'"}},
      {"colour out of range",
       FileKind::Level,
       [](json& j) {
         // One channel of 2 is enough to refuse the colour; the other two sit on the permitted
         // lower bound.
         j["blocks"][0]["color"] = {2, 0, 0};
       },
       {"blocks[0]", "field 'color'", "from 0 to 1"}},
      {"a line of no length",
       FileKind::Level,
       [](json& j) {
         // Both ends are (1, 0, 1), which leaves the line without a direction. The error goes to
         // 'to', the end that has to differ.
         j["lines"] = json::array({json{{"from", {1, 0, 1}}, {"to", {1, 0, 1}}}});
       },
       {"lines[0]", "field 'to'", "must differ"}},
      {"end pose outside the bay",
       FileKind::Level,
       [](json& j) {
         // The bay stands at x = 0 and its longest side is 5.6, so a pose 10 to the side is
         // outside it whichever way the bay is turned.
         j["carEndPos"] = {{"position", {10, 0, 40}}};
       },
       {"level", "field 'carEndPos'", "inside 'parkingPoint'"}},
      {"pick-up data in a Parking level",
       FileKind::Level,
       [](json& j) {
         // The object is well formed in itself. It is refused because the level's type has no use
         // for it.
         j["objToLift"] = {{"position", {0, 0, 3}}};
       },
       {"level", "field 'objToLift'", "only ForkLifter"}},
      {"ForkLifter level without its pick-up",
       FileKind::Level,
       [](json& j) {
         // The level must be a complete ForkLifter one first. On a Parking level, the absence of
         // the pick-up bay would be no mistake.
         MakeForkLifter(j);
         j.erase("parkingPoint1");
       },
       {"level", "field 'parkingPoint1'", "missing"}},
      {"ForkLifter level without checkpoints after lifting",
       FileKind::Level,
       [](json& j) {
         MakeForkLifter(j);
         // The first group of checkpoints is still there, so it cannot stand in for the group that
         // follows the lifting.
         j.erase("waypoints2");
       },
       {"level", "field 'waypoints2'"}},
      {"lift position outside the pick-up bay",
       FileKind::Level,
       [](json& j) {
         MakeForkLifter(j);
         // This is where the final bay stands, at z = 40. The pick-up bay is at z = 25, so the
         // position is inside a bay, but the wrong one.
         j["parkingPos1"] = {{"position", {0, 0, 40}}};
       },
       {"level", "field 'parkingPos1'", "inside 'parkingPoint1'"}},
      {"too many crates",
       FileKind::Level,
       [](json& j) {
         MakeForkLifter(j);
         // The helper's load gives no crate count and is accepted, so the field is optional and is
         // checked when present.
         j["objToLift"]["crates"] = 9;
       },
       {"objToLift", "field 'crates'", "from 0 to 4"}},
      // --- vehicles ---
      {"no vehicle list",
       FileKind::Vehicles,
       [](json& j) { j.erase("vehicles"); },
       {"vehicles.json", "vehicle list", "field 'vehicles'", "missing"}},
      {"weightless vehicle",
       FileKind::Vehicles,
       [](json& j) { j["vehicles"][1]["mass"] = 0; },
       {"vehicles.json", "vehicles[1]", "field 'mass'", "above 0"}},
      {"a wheel without a name",
       FileKind::Vehicles,
       [](json& j) { j["vehicles"][0]["wheels"][2].erase("name"); },
       {"vehicles[0].wheels[2]", "field 'name'", "missing"}},
      {"mover range upside down",
       FileKind::Vehicles,
       [](json& j) { j["vehicles"][0]["mover"]["max"] = -1; },
       {"vehicles[0].mover", "field 'max'", "above 'min'"}},
      {"mover starting outside its range",
       FileKind::Vehicles,
       [](json& j) {
         // Only the height changes, from 0 to 3, while the mover may travel between 0 and 1. It
         // would start above its own highest point.
         j["vehicles"][0]["mover"]["position"] = {0, 3, 2};
       },
       {"vehicles[0].mover", "field 'position'", "between 'min' and 'max'"}},
      {"sphere collider without radius",
       FileKind::Vehicles,
       [](json& j) {
         // The whole collider is replaced, so the box's centre and size are not left behind to
         // cause errors of their own.
         j["vehicles"][0]["colliders"][0] = {{"kind", "sphere"}};
       },
       {"vehicles[0].colliders[0]", "field 'radius'", "missing"}},
      {"flat convex collider",
       FileKind::Vehicles,
       [](json& j) {
         // Three points always share a plane and enclose no volume, so a convex solid needs at
         // least four.
         j["vehicles"][0]["colliders"][0] = {{"kind", "convex"},
                                             {"points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}};
       },
       {"vehicles[0].colliders[0]", "field 'points'", "at least 4"}},
      {"unknown paint",
       FileKind::Vehicles,
       [](json& j) { j["vehicles"][0]["parts"][0]["paint"] = "chrome"; },
       {"vehicles[0].parts[0]", "field 'paint'", "unknown value 'chrome'"}},
      {"vehicle without solid shapes",
       FileKind::Vehicles,
       [](json& j) { j["vehicles"][1]["colliders"] = json::array(); },
       {"vehicles[1]", "field 'colliders'", "at least one"}},
      // --- free-mode world ---
      {"no spawn",
       FileKind::World,
       [](json& j) { j.erase("spawn"); },
       {"freemode.json", "world", "field 'spawn'", "missing"}},
      {"destination without a bay",
       FileKind::World,
       [](json& j) { j["destinations"][0].erase("parkingPoint"); },
       {"freemode.json", "destinations[0]", "field 'parkingPoint'", "missing"}},
      {"no destinations",
       FileKind::World,
       [](json& j) { j["destinations"] = json::array(); },
       {"world", "field 'destinations'", "at least one"}},
  };
  for (const BrokenCase& c : cases) {
    std::string text = c.rawText ? c.rawText : "";
    // The edit may be called only in this branch, because the raw-text cases leave it null.
    if (!c.rawText) {
      json file = GoodFile(c.kind);
      c.edit(file);
      text = file.dump();
    }
    const std::vector<std::string> errors = ErrorsOf(c.kind, text, FileName(c.kind));
    // The fragments have to meet in one line; a file named in one error and a field in another
    // would not help whoever mends the file. Further lines are allowed here, since one edit may
    // upset more than one check. EXPECT rather than ASSERT lets the remaining cases run.
    EXPECT_TRUE(AnyLineHasAll(errors, c.mentions)) << c.what << ": got\n" << Joined(errors);
  }
}

// Puts three unrelated mistakes in one level, so a parser that stopped at the first would give one
// line instead of three.
TEST(ContentLoaders, ReportEveryMistakeOfAFileInOnePass) {
  json level = GoodLevel();
  level["levelTime"] = -1;
  // A position needs three numbers, so hurdle 0 is refused. Hurdle 2 falls to its kind on the next
  // line, which leaves only hurdle 1 standing.
  level["hurdles"][0]["position"] = {1};
  level["hurdles"][2]["kind"] = "wall";
  std::vector<std::string> errors;
  // Goes round ErrorsOf because the definition itself is checked below. It must come back even
  // though the file has errors.
  std::optional<LevelDef> def = ParseLevelDef(level.dump(), "levels/city/00.json", errors);
  ASSERT_TRUE(def.has_value());
  EXPECT_EQ(errors.size(), 3u) << Joined(errors);
  // What was right is still there to build from; the broken hurdles are left out.
  EXPECT_EQ(def->scenery.hurdles.size(), 1u);
  // Neither the waypoints nor the reward was touched, so both must come through with the values of
  // GoodLevel.
  EXPECT_EQ(def->waypoints1.size(), 2u);
  EXPECT_EQ(def->reward, 500);
}

TEST(ContentLoaders, ATruckLevelWithoutCheckpointsIsFineAndPointsStraightAtItsBay) {
  json level = GoodLevel();
  level["levelType"] = "Truck";
  // The key is removed, not set to an empty list, so this covers the field being absent. The
  // parsed level must still hold an empty list.
  level.erase("waypoints1");
  std::vector<std::string> errors;
  std::optional<LevelDef> def = ParseLevelDef(level.dump(), "levels/port/00.json", errors);
  ASSERT_TRUE(def.has_value());
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  EXPECT_TRUE(def->waypoints1.empty());
  // Only the ground position of the guide's first target matters. Its height is replaced by 0.1,
  // just above the bay's floor, so a target that hangs higher does not fail the check.
  EXPECT_TRUE(def->parkingPoint.Contains({def->firstPoint.position.x, 0.1f, def->firstPoint.position.z}))
      << "the arrow's first target is the bay";
}

TEST(ContentLoaders, FillInThePointsAFileLeavesOut) {
  json level = GoodLevel();
  // Turned away from 0, so that an end pose which kept a default heading instead of taking the
  // bay's would be noticed below.
  level["parkingPoint"]["yaw"] = 90;
  std::vector<std::string> errors;
  std::optional<LevelDef> def = ParseLevelDef(level.dump(), "levels/city/00.json", errors);
  ASSERT_TRUE(def.has_value()) << Joined(errors);
  // The good level has no carEndPos, so this pose was worked out by the loader. It has to meet the
  // same rule as a written one, which is refused outside the bay.
  EXPECT_TRUE(def->parkingPoint.Contains(def->carEndPos.position));
  EXPECT_FLOAT_EQ(def->carEndPos.eulerDegrees.y, 90.0f) << "the parked vehicle faces along its bay";
  // The guide arrow first points at the first checkpoint, at mid height.
  EXPECT_FLOAT_EQ(def->firstPoint.position.z, 10.0f);
  EXPECT_GT(def->firstPoint.position.y, 0.5f);
  // The camera position is filled in too, and has to stand clear of the bay that the parked
  // vehicle occupies.
  EXPECT_FALSE(def->parkingPoint.Contains(def->cameraEndPos.position));
}

namespace {

// A number the JSON text holds but a json value cannot (1e999): the case sets
// the field to this marker and the file's text then gets the raw number.
constexpr double kMarker = 7777777.25;
// Must be exactly what dump writes for kMarker, so the two constants change together. The fraction
// .25 is exact in binary, which keeps the printed digits this short.
constexpr const char* kMarkerText = "7777777.25";

// Swaps the first marker in the dumped text for the raw digits. Only one is replaced, and text
// without a marker comes back as it was, so a case should set the marker exactly once.
std::string WithRawNumber(const json& file, const std::string& raw) {
  std::string text = file.dump();
  const size_t at = text.find(kMarkerText);
  if (at != std::string::npos) text.replace(at, std::string(kMarkerText).size(), raw);
  return text;
}

// Like BrokenCase, but without raw text: each case marks a field of a good file, and the test
// supplies the digits.
struct OverflowCase {
  const char* what;
  FileKind kind;
  std::function<void(json&)> mark;  // puts kMarker where the number goes
  std::vector<std::string_view> mentions;
};

}  // namespace

// The JSON library gives up on a whole file at a number beyond double range;
// the loaders report it on its own field instead and read the rest.
TEST(ContentLoaders, ANumberBeyondEveryRangeIsABadFieldNotACrash) {
  const std::vector<OverflowCase> cases = {
      {"a whole number",
       FileKind::Level,
       [](json& j) { j["levelTime"] = kMarker; },
       {"levels/city/00.json", "level", "field 'levelTime'", "number out of range"}},
      {"a float",
       FileKind::Level,
       [](json& j) { j["hurdles"][0]["yaw"] = kMarker; },
       {"levels/city/00.json", "hurdles[0]", "field 'yaw'", "number out of range"}},
      {"a part of a position",
       FileKind::Level,
       [](json& j) { j["hurdles"][1]["position"][1] = kMarker; },
       {"hurdles[1]", "field 'position'", "number out of range"}},
      {"a part of a size",
       FileKind::Level,
       [](json& j) { j["parkingPoint"]["size"][0] = kMarker; },
       {"parkingPoint", "field 'size'", "number out of range"}},
      {"a part of a colour",
       FileKind::Level,
       [](json& j) {
         // The channels on either side are in range, so the middle one alone spoils the colour.
         j["blocks"][0]["color"] = {0.5, kMarker, 0.5};
       },
       {"blocks[0]", "field 'color'", "number out of range"}},
      {"a point of a route",
       FileKind::Level,
       [](json& j) {
         // The route's points are plain lists without field names, so the error has to carry the
         // point's index inside the field name.
         j["hintRoute"] = {{0, 0, 0}, {0, 0, kMarker}};
       },
       {"level", "field 'hintRoute[1]'", "number out of range"}},
      {"a vehicle's mass",
       FileKind::Vehicles,
       [](json& j) { j["vehicles"][1]["mass"] = kMarker; },
       {"vehicles.json", "vehicles[1]", "field 'mass'", "number out of range"}},
      {"a wheel's radius",
       FileKind::Vehicles,
       [](json& j) { j["vehicles"][0]["wheels"][0]["radius"] = kMarker; },
       {"vehicles.json", "vehicles[0].wheels[0]", "field 'radius'", "number out of range"}},
      {"a destination's time",
       FileKind::World,
       [](json& j) {
         // The copy has to be made before the marker is set, or both destinations would be broken.
         // With none left, the world would draw a second complaint and the count of one error
         // below would fail.
         j["destinations"].push_back(j["destinations"][0]);  // so the world still has one
         j["destinations"][0]["levelTime"] = kMarker;
       },
       {"freemode.json", "destinations[0]", "field 'levelTime'", "number out of range"}},
      {"the spawn point",
       FileKind::World,
       [](json& j) { j["spawn"]["position"][2] = kMarker; },
       {"freemode.json", "spawn", "field 'position'", "number out of range"}},
  };
  // Covers a sign, a capital E with a plus, a long mantissa and a tiny one. The last is 1e395,
  // still far past the largest double of about 1.8e308, so judging by the leading digits would go
  // wrong.
  for (const char* raw : {"1e999", "-1e999", "1E+400", "123456789e400", "0.00001e400"}) {
    for (const OverflowCase& c : cases) {
      json file = GoodFile(c.kind);
      c.mark(file);
      const std::vector<std::string> errors = ErrorsOf(c.kind, WithRawNumber(file, raw), FileName(c.kind));
      EXPECT_TRUE(AnyLineHasAll(errors, c.mentions)) << c.what << " = " << raw << ": got\n" << Joined(errors);
      // Exactly one line also means the refused number has no after-effects, such as the same
      // field being reported as missing as well.
      EXPECT_EQ(errors.size(), 1u) << c.what << " = " << raw << ": the rest is read\n" << Joined(errors);
    }
  }
  // Digits beyond double range are out of range too.
  json level = GoodLevel();
  // This one is written as a 1 followed by 400 zeros. It has no exponent, so it is out of range
  // through its length alone.
  level["reward"] = kMarker;
  const std::vector<std::string> errors =
      ErrorsOf(FileKind::Level, WithRawNumber(level, "1" + std::string(400, '0')), "levels/city/00.json");
  EXPECT_TRUE(AnyLineHasAll(errors, {"field 'reward'", "number out of range"})) << Joined(errors);
}

// A mesh's points are read like every other coordinate: a point beyond
// reach (or beyond float range) is a bad field of its part, named, and the
// file's other parts are kept.
TEST(ContentLoaders, AMeshPointBeyondReachIsRefusedAndTheOtherPartsKept) {
  // One triangle: three points of three numbers each, three normals and three indices. It is put
  // first, so the broken part must be reported as parts[1].
  const std::string good =
      R"({"paint": "body", "positions": [0, 0, 0, 1, 0, 0, 0, 1, 0], "normals": [0, 0, 1, 0, 0, 1, 0, 0, 1],
          "indices": [0, 1, 2]})";
  // These fail in different ways: 1e300 fits a double but not a float, -20000 is an ordinary
  // number too far from the origin, and 1e999 does not even fit a double.
  for (const char* bad : {"1e300", "-20000", "1e999"}) {
    SCOPED_TRACE(bad);
    // Joined as text because a json value cannot carry 1e999. The bad number is the fourth in the
    // list, the x of the second point, hence positions[3] in the error.
    const std::string text =
        std::string(R"({"parts": [)") + good + R"(, {"paint": "glass", "positions": [0, 0, 0, )" + bad +
        R"(, 0, 0, 0, 1, 0], "normals": [0, 0, 1, 0, 0, 1, 0, 0, 1], "indices": [0, 1, 2]}]})";
    std::vector<std::string> errors;
    const std::vector<BodyPiece> pieces = ParseBodyMesh(text, "meshes/car.json", errors);
    EXPECT_EQ(pieces.size(), 1u) << "the good part is kept";
    EXPECT_TRUE(AnyLineHasAll(errors, {"meshes/car.json", "parts[1]", "positions[3]"})) << Joined(errors);
    // The part's normals and indices are then reported as not matching its
    // (refused) points: the part is left out, the file's other parts are not.
    EXPECT_FALSE(AnyLineHasAll(errors, {"parts[0]"})) << Joined(errors);
  }
}

// A mesh file's coarse parts go with its parts one for one, or not at all:
// a far car missing a piece, or painting one as another, would show it.
TEST(ContentLoaders, CoarseMeshPartsGoWithThePartsOrAreLeftOut) {
  // Builds a part with the given number of separate triangles. No points are shared, so its index
  // count is three times the triangles, which the checks below rely on.
  const auto part = [](const char* paint, int triangles) {
    json p{{"paint", paint},
           {"positions", json::array()},
           {"normals", json::array()},
           {"indices", json::array()}};
    for (int t = 0; t < triangles; ++t) {
      for (int v = 0; v < 3; ++v) {
        // Triangle t has the corners (t, 0, 0), (t, 1, 0) and (t, 0, 1), so the triangles lie one
        // metre apart.
        for (float c : {static_cast<float>(t), static_cast<float>(v == 1), static_cast<float>(v == 2)})
          p["positions"].push_back(c);
        for (float c : {0.0f, 0.0f, 1.0f}) p["normals"].push_back(c);
        // Each triangle has its own three points: corner 2 of triangle 1 is point 5.
        p["indices"].push_back(3 * t + v);
      }
    }
    return p;
  };
  // The full parts have 4 and 2 triangles while good coarse ones have 1, so the index counts tell
  // which mesh was read.
  const json parts = json::array({part("body", 4), part("glass", 2)});
  struct Case {
    const char* what;
    json coarse;  // null: the file has none
    bool kept;
    std::vector<std::string_view> error;  // what the one error names; empty: none
  };
  json badPoint = json::array({part("body", 1), part("glass", 1)});
  // The part has three points, so index 99 refers to none of them. The first coarse part stays
  // good, to show that it is dropped along with its neighbour.
  badPoint[1]["indices"][0] = 99;
  const Case cases[] = {
      {"none", nullptr, false, {}},
      {"matching", json::array({part("body", 1), part("glass", 1)}), true, {}},
      {"one short", json::array({part("body", 1)}), false, {"meshes/car.json", "coarse", "paints"}},
      {"paints swapped",
       json::array({part("glass", 1), part("body", 1)}),
       false,
       {"meshes/car.json", "coarse", "paints"}},
      {"a broken coarse part", badPoint, false, {"meshes/car.json", "coarse[1]", "indices"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json file{{"parts", parts}};
    // A null means the key is left out altogether, which is different from writing a null into the
    // file.
    if (!c.coarse.is_null()) file["coarse"] = c.coarse;
    std::vector<std::string> errors;
    const std::vector<BodyPiece> pieces = ParseBodyMesh(file.dump(), "meshes/car.json", errors);
    ASSERT_EQ(pieces.size(), 2u) << "the parts are kept whatever the coarse ones hold";
    // Four triangles give 12 indices. A coarse mesh put in place of the full one would give 3.
    EXPECT_EQ(pieces[0].mesh->indices.size(), 12u);
    for (const BodyPiece& piece : pieces) {
      // Checked on both pieces: a fault in one coarse part takes the coarse mesh from every piece,
      // including the one whose own was good.
      ASSERT_EQ(piece.mesh->coarse != nullptr, c.kept);
      if (c.kept) {
        EXPECT_EQ(piece.mesh->coarse->indices.size(), 3u);
      }
    }
    if (c.error.empty()) {
      EXPECT_TRUE(errors.empty()) << Joined(errors);
    } else {
      EXPECT_EQ(errors.size(), 1u) << Joined(errors);
      EXPECT_TRUE(AnyLineHasAll(errors, c.error)) << Joined(errors);
    }
  }
}

TEST(ContentLoaders, TinyNumbersAndNumbersInTextAreLeftAsTheyAre) {
  json level = GoodLevel();
  // Out-of-range numbers inside a string are only text. The escaped quotes and the backslash are
  // there to catch a scan that thinks the string has ended early and starts changing the digits
  // after it.
  level["name"] = "Route 1e999 \"-1e999\" \\ 1e999";
  level["hurdles"][0]["yaw"] = kMarker;
  std::vector<std::string> errors;
  // 1e-999 is too small for a double, not too large, and rounds to zero, so it is accepted where
  // 1e999 is refused.
  std::optional<LevelDef> def = ParseLevelDef(WithRawNumber(level, "1e-999"), "levels/city/00.json", errors);
  ASSERT_TRUE(def.has_value());
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  EXPECT_EQ(def->name, "Route 1e999 \"-1e999\" \\ 1e999");
  ASSERT_EQ(def->scenery.hurdles.size(), 3u);
  EXPECT_EQ(def->scenery.hurdles[0].placement.eulerDegrees.y, 0.0f) << "1e-999 reads as 0";
}

// Sizes, counts and lengths are bounded where they are read, so that nothing
// built per dash or per element can run away.
TEST(ContentLoaders, SizesCountsAndLengthsHaveLimits) {
  // Returns an edit that gives the level a single line. It captures by value because the
  // parameters are gone by the time the edit runs.
  auto line = [](json from, json to, double dash, double gap) {
    return [=](json& j) {
      j["lines"] = json::array({json{{"from", from}, {"to", to}, {"dash", dash}, {"gap", gap}}});
    };
  };
  // Most cases break one limit while keeping to the others. The five-kilometre line has both ends
  // within 10000 of the origin and fails on length; the many-dashed line may be 1000 m long with
  // dashes of 0.1 m, but 1000 / (0.1 + 0.1) makes 5000 of them.
  const std::vector<BrokenCase> cases = {
      {"a dash of next to nothing",
       FileKind::Level,
       line({0, 0, 0}, {0, 0, 10}, 1e-30, 1),
       {"lines[0]", "field 'dash'", "at least 0.05 m"}},
      {"a gap of next to nothing",
       FileKind::Level,
       line({0, 0, 0}, {0, 0, 10}, 1, 1e-30),
       {"lines[0]", "field 'gap'", "at least 0.05 m"}},
      {"a line ten thousand kilometres long",
       FileKind::Level,
       line({0, 0, 0}, {0, 0, 1e7}, 1, 1),
       {"lines[0]", "field 'to'", "from -10000 to 10000"}},
      {"a line five kilometres long",
       FileKind::Level,
       line({-2500, 0, 0}, {2500, 0, 0}, 0, 0),
       {"lines[0]", "field 'to'", "at most 2000 m long", "5000 m"}},
      {"a line of too many dashes",
       FileKind::Level,
       line({0, 0, 0}, {0, 0, 1000}, 0.1, 0.1),
       {"lines[0]", "field 'dash'", "5000 dashes", "more than the 1000"}},
      {"a block a thousand kilometres wide",
       FileKind::Level,
       [](json& j) {
         j["blocks"][0]["size"] = {1e6, 1, 1};
       },
       {"blocks[0]", "field 'size'", "at most 2000"}},
      {"a hurdle far away",
       FileKind::Level,
       [](json& j) {
         j["hurdles"][0]["position"] = {0, 0, 2e4};
       },
       {"hurdles[0]", "field 'position'", "from -10000 to 10000", "got 20000"}},
      {"too many coins",
       FileKind::Level,
       [](json& j) {
         j["coins"] = json::array();
         // One more than the limit, so this also pins down that 10000 is still accepted.
         for (int i = 0; i < 10001; ++i) j["coins"].push_back({{"position", {0, 0, 1}}});
       },
       {"level", "field 'coins'", "at most 10000 elements", "got 10001", "the rest are left out"}},
      {"a route of too many points",
       FileKind::Level,
       [](json& j) {
         j["hintRoute"] = json::array();
         // Steps of 0.01 end at 100 m, well within reach, which leaves the number of points as the
         // only fault.
         for (int i = 0; i < 10001; ++i) j["hintRoute"].push_back({0, 0, i * 0.01});
       },
       {"level", "field 'hintRoute'", "at most 10000 points"}},
      {"a huge sphere collider",
       FileKind::Vehicles,
       [](json& j) {
         j["vehicles"][0]["colliders"][0] = {{"kind", "sphere"}, {"radius", 1e5}};
       },
       {"vehicles[0].colliders[0]", "field 'radius'", "above 0 and at most 2000"}},
      {"a part the size of a city",
       FileKind::Vehicles,
       [](json& j) {
         j["vehicles"][0]["parts"][0]["size"] = {1, 5000, 1};
       },
       {"vehicles[0].parts[0]", "field 'size'", "at most 2000"}},
      {"a lift reaching the sky",
       FileKind::Vehicles,
       [](json& j) { j["vehicles"][0]["mover"]["max"] = 1e5; },
       {"vehicles[0].mover", "field 'max'", "from -10000 to 10000"}},
      {"a world of too many blocks",
       FileKind::World,
       [](json& j) {
         j["blocks"] = json::array();
         for (int i = 0; i < 10001; ++i)
           j["blocks"].push_back({{"kind", "wall"}, {"position", {0, 0, 0}}, {"size", {1, 1, 1}}});
       },
       {"freemode.json", "world", "field 'blocks'", "at most 10000 elements"}},
  };
  for (const BrokenCase& c : cases) {
    json file = GoodFile(c.kind);
    c.edit(file);
    const std::vector<std::string> errors = ErrorsOf(c.kind, file.dump(), FileName(c.kind));
    EXPECT_TRUE(AnyLineHasAll(errors, c.mentions)) << c.what << ": got\n" << Joined(errors);
  }

  // What is over a list's limit is left out, the rest read.
  json level = GoodLevel();
  // The first push_back turns the absent field into a list. The coins lie in rows of 100, half a
  // metre apart: coin 250 is at x = 25, z = 1, and the last at x = 0, z = 50, so all positions are
  // valid.
  for (int i = 0; i < 10001; ++i)
    level["coins"].push_back({{"position", {0.5 * (i % 100), 0, 0.5 * (i / 100)}}});
  std::vector<std::string> errors;
  std::optional<LevelDef> def = ParseLevelDef(level.dump(), "levels/city/00.json", errors);
  ASSERT_TRUE(def.has_value());
  EXPECT_EQ(def->scenery.coins.size(), 10000u);
  // One line for the whole list, not one for each coin left out.
  EXPECT_EQ(errors.size(), 1u) << Joined(errors);
}
