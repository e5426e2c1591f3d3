#include "scenes/DeploySettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace {

DeploySettings Parse(const std::string& text, const std::string& source) {
  DeploySettings settings;
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    platform::Log::Error(source + ": not a JSON object; using default deployment settings");
    return settings;
  }
  auto readString = [&](const char* field, std::string& out) {
    if (!json.contains(field)) return;
    if (json[field].is_string()) out = json[field].get<std::string>();
    else platform::Log::Error(source + ": field '" + field + "' must be a string");
  };
  readString("appIdentifier", settings.appIdentifier);
  readString("moreGamesURL", settings.moreGamesURL);
  readString("privacyPolicyURL", settings.privacyPolicyURL);
  if (json.contains("splashSeconds")) {
    if (json["splashSeconds"].is_number()) settings.splashSeconds = json["splashSeconds"].get<float>();
    else platform::Log::Error(source + ": field 'splashSeconds' must be a number");
  }
  return settings;
}

DeploySettings& Storage() {
  static DeploySettings settings = [] {
    platform::Resources::ReadResult file = platform::Resources::ReadText("deploy.json");
    if (!file) {
      platform::Log::Error(file.error + "; using default deployment settings");
      return DeploySettings{};
    }
    return Parse(*file.text, "content/deploy.json");
  }();
  return settings;
}

}  // namespace

const DeploySettings& DeploySettings::Current() { return Storage(); }

bool DeploySettings::LoadOverride(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    platform::Log::Error("cannot read deployment settings " + path);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Storage() = Parse(text.str(), path);
  return true;
}
