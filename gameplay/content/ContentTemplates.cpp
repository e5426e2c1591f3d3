#include "gameplay/content/ContentTemplates.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/content/FreeModeBuilder.h"
#include "gameplay/content/FreeModeLoader.h"
#include "gameplay/content/LevelBuilder.h"
#include "gameplay/content/LevelLoader.h"
#include "gameplay/content/VehicleBuilder.h"
#include "gameplay/content/VehicleLoader.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace {

constexpr const char* kVehiclesFile = "vehicles.json";
constexpr const char* kFreeModeFile = "freemode.json";
constexpr int kMaxLevelsPerMode = 100;  // two-digit file names

void LogAll(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) platform::Log::Error(e);
}

// Level files are numbered from 00.
std::string LevelNumber(int index) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d", index);
  return number;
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
  LogAll(errors);
  return def;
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
  LogAll(errors);
  return defs;
}

std::vector<platform::ObjectTemplate> LoadVehicleTemplates() {
  std::vector<platform::ObjectTemplate> templates;
  for (VehicleDef& def : LoadVehicleDefs()) {
    auto shared = std::make_shared<const VehicleDef>(std::move(def));
    templates.push_back({shared->name, [shared](platform::Engine& engine) -> platform::Object& {
                           return BuildVehicle(engine, *shared);
                         }});
  }
  return templates;
}

std::vector<platform::ObjectTemplate> LoadLevelTemplates(std::string_view modeFolder) {
  std::vector<platform::ObjectTemplate> templates;
  const std::string mode(modeFolder);
  for (int i = 0; i < kMaxLevelsPerMode; ++i) {
    const std::string name = mode + "/" + LevelNumber(i);
    const std::string file = "levels/" + name + ".json";
    if (!platform::Resources::Exists(file)) break;
    templates.push_back({name, [file, name](platform::Engine& engine) -> platform::Object& {
                           std::optional<std::string> text = ReadContent(file);
                           if (!text) return EmptyRoot(engine, "Level " + name);
                           std::vector<std::string> errors;
                           std::optional<LevelDef> def = ParseLevelDef(*text, file, errors);
                           LogAll(errors);
                           if (!def) return EmptyRoot(engine, "Level " + name);
                           return BuildLevel(engine, *def, "Level " + name);
                         }});
  }
  if (templates.empty()) platform::Log::Error("no levels found in levels/" + mode + "/");
  return templates;
}

platform::ObjectTemplate LoadFreeModeTemplate() {
  return {"free mode", [](platform::Engine& engine) -> platform::Object& {
            std::optional<FreeModeDef> def = ReadFreeMode();
            if (!def) return EmptyRoot(engine, "FreeModeWorld");
            return BuildFreeMode(engine, *def);
          }};
}

Pose LoadFreeModeSpawn() {
  std::optional<FreeModeDef> def = ReadFreeMode();
  if (!def) return {};
  return {def->spawn.position, def->spawn.eulerDegrees.y};
}
