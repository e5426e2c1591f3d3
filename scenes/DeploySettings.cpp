#include "scenes/DeploySettings.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/content/ContentReader.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace {

// Read through the one content reader, so a mistake is named by file and
// field like in every other content file; what is wrong keeps its default.
DeploySettings Parse(std::string_view text, const std::string& source) {
  DeploySettings settings;
  std::vector<std::string> errors;
  if (std::optional<nlohmann::json> json = ContentReader::Parse(text, source, errors)) {
    ContentReader r(*json, source, "deployment settings", errors);
    if (r.IsObject()) {
      r.String("appIdentifier", settings.appIdentifier, Need::Optional);
      r.String("moreGamesURL", settings.moreGamesURL, Need::Optional);
      r.String("privacyPolicyURL", settings.privacyPolicyURL, Need::Optional);
      r.Float("splashSeconds", settings.splashSeconds, Need::Optional, NumberRange::AtLeast(0));
      r.Finish();
      if (!json->contains("splashSeconds"))
        platform::Log::Info(source + ": no 'splashSeconds'; the splash shows for " +
                            std::to_string(static_cast<int>(settings.splashSeconds)) + " s");
    }
  }
  for (const std::string& e : errors) platform::Log::Error(e);
  if (!errors.empty())
    platform::Log::Error(source + ": the default deployment settings stand in for what is wrong above");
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

DeploySettings DeploySettings::FromText(std::string_view text, const std::string& source) {
  return Parse(text, source);
}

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
