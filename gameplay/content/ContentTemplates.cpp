#include "gameplay/content/ContentTemplates.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/content/FreeModeBuilder.h"
#include "gameplay/content/FreeModeLoader.h"
#include "gameplay/content/LevelBuilder.h"
#include "gameplay/content/LevelLoader.h"
#include "gameplay/content/MeshLoader.h"
#include "gameplay/content/VehicleBuilder.h"
#include "gameplay/content/VehicleLoader.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace {

constexpr const char* kVehiclesFile = "vehicles.json";
constexpr const char* kFreeModeFile = "freemode.json";
constexpr int kMaxLevelsPerMode = 100;  // two-digit file names
// The showroom's own bodies, stretched to a parked car's or van's size.
constexpr const char* kParkedCarBodies[] = {"meshes/saloon.json", "meshes/hatchback.json",
                                            "meshes/estate.json", "meshes/coupe.json", "meshes/suv.json"};
constexpr const char* kParkedVanBody = "meshes/van.json";

// Each mistake, then once what the game makes of the file.
void LogAll(const std::vector<std::string>& errors, const std::string& file, bool readable,
            const char* what) {
  if (errors.empty()) return;
  for (const std::string& e : errors) platform::Log::Error(e);
  if (readable)
    platform::Log::Error(file + ": " + what +
                         " built without what is wrong above (broken elements left out, broken fields "
                         "at their defaults)");
  else
    platform::Log::Error(file + ": cannot be read, so " + what + " left empty");
}

// Level files are numbered from 00.
std::string LevelNumber(int index) {
  const std::string digits = std::to_string(index);
  return digits.size() < 2 ? "0" + digits : digits;
}

// The text of a content file, or nullopt with the reason logged.
std::optional<std::string> ReadContent(const std::string& name) {
  platform::Resources::ReadResult file = platform::Resources::ReadText(name);
  if (!file) {
    platform::Log::Error(file.error);
    return std::nullopt;
  }
  return std::move(*file.text);
}

std::optional<FreeModeDef> ReadFreeMode() {
  std::optional<std::string> text = ReadContent(kFreeModeFile);
  if (!text) return std::nullopt;
  std::vector<std::string> errors;
  std::optional<FreeModeDef> def = ParseFreeModeDef(*text, kFreeModeFile, errors);
  LogAll(errors, kFreeModeFile, def.has_value(), "the free-mode world is");
  return def;
}

// Why the numbered level file `file` cannot be read although something of that
// name is there (a link out of content/, a folder); empty when it simply does
// not exist, which is where the numbering ends.
std::string WhyUnreadable(const std::string& file) {
  const platform::Resources::PathResult resolved = platform::Resources::Resolve(file);
  if (!resolved.path) return resolved.error;
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(platform::Resources::Root() / file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  return "resource '" + file + "' is not a readable file";
}

// What stands in for content that could not be read at all: the run goes on
// with nothing in the world, and the errors say why.
platform::Object& EmptyRoot(platform::Engine& engine, const std::string& name) {
  return engine.CreateObject(name + " (unreadable)");
}

}  // namespace

std::vector<VehicleDef> LoadVehicleDefs() {
  std::optional<std::string> text = ReadContent(kVehiclesFile);
  if (!text) return {};
  std::vector<std::string> errors;
  std::vector<VehicleDef> defs = ParseVehicleDefs(*text, kVehiclesFile, errors);
  LogAll(errors, kVehiclesFile, !defs.empty(), "the vehicles are");
  return defs;
}

std::vector<BodyPiece> LoadVehicleBody(const VehicleDef& def) {
  if (def.mesh.empty()) return {};
  std::optional<std::string> text = ReadContent(def.mesh);
  if (!text) return {};
  std::vector<std::string> errors;
  std::vector<BodyPiece> body = ParseBodyMesh(*text, def.mesh, errors);
  LogAll(errors, def.mesh, !body.empty(), "the body is");
  return body;
}

const ParkedBodies& LoadParkedBodies() {
  // Read once per content folder: every level and the menu's car park share them.
  static std::map<std::filesystem::path, ParkedBodies> cache;
  const auto found = cache.find(platform::Resources::Root());
  if (found != cache.end()) return found->second;
  ParkedBodies& bodies = cache[platform::Resources::Root()];
  auto body = [](const std::string& file) {
    VehicleDef def;
    if (platform::Resources::Exists(file)) def.mesh = file;  // content without them parks boxes
    return LoadVehicleBody(def);
  };
  for (const char* file : kParkedCarBodies)
    if (std::vector<BodyPiece> car = body(file); !car.empty()) bodies.cars.push_back(std::move(car));
  bodies.van = body(kParkedVanBody);
  return bodies;
}

std::vector<platform::ObjectTemplate> LoadVehicleTemplates() {
  std::vector<platform::ObjectTemplate> templates;
  for (VehicleDef& def : LoadVehicleDefs()) {
    // The body mesh is read when the vehicle is first built, then kept for
    // every later run: a run drives one vehicle, not all the showroom's.
    auto body = std::make_shared<std::optional<std::vector<BodyPiece>>>();
    auto shared = std::make_shared<const VehicleDef>(std::move(def));
    templates.push_back({shared->name, [shared, body](platform::Engine& engine) -> platform::Object& {
                           if (!*body) *body = LoadVehicleBody(*shared);
                           return BuildVehicle(engine, *shared, **body);
                         }});
  }
  return templates;
}

int CountLevelFiles(std::string_view modeFolder) {
  const std::string mode(modeFolder);
  int count = 0;
  while (count < kMaxLevelsPerMode &&
         platform::Resources::Exists("levels/" + mode + "/" + LevelNumber(count) + ".json"))
    ++count;
  return count;
}

std::vector<platform::ObjectTemplate> LoadLevelTemplates(std::string_view modeFolder) {
  std::vector<platform::ObjectTemplate> templates;
  const std::string mode(modeFolder);
  for (int i = 0; i < kMaxLevelsPerMode; ++i) {
    const std::string name = mode + "/" + LevelNumber(i);
    const std::string file = "levels/" + name + ".json";
    if (!platform::Resources::Exists(file)) {
      if (const std::string why = WhyUnreadable(file); !why.empty())
        platform::Log::Error(why + "; the " + mode + " levels end before it");
      break;
    }
    templates.push_back({name, [file, name](platform::Engine& engine) -> platform::Object& {
                           std::optional<std::string> text = ReadContent(file);
                           if (!text) return EmptyRoot(engine, "Level " + name);
                           std::vector<std::string> errors;
                           std::optional<LevelDef> def = ParseLevelDef(*text, file, errors);
                           LogAll(errors, file, def.has_value(), "the level is");
                           if (!def) return EmptyRoot(engine, "Level " + name);
                           return BuildLevel(engine, *def, "Level " + name, LoadParkedBodies());
                         }});
  }
  if (templates.empty()) platform::Log::Error("no levels found in levels/" + mode + "/");
  return templates;
}

platform::ObjectTemplate LoadFreeModeTemplate() {
  return {"free mode", [](platform::Engine& engine) -> platform::Object& {
            std::optional<FreeModeDef> def = ReadFreeMode();
            if (!def) return EmptyRoot(engine, "FreeModeWorld");
            return BuildFreeMode(engine, *def, LoadParkedBodies());
          }};
}

Pose LoadFreeModeSpawn() {
  std::optional<FreeModeDef> def = ReadFreeMode();
  if (!def) return {};
  return {def->spawn.position, def->spawn.eulerDegrees.y};
}
