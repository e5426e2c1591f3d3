/*
 * Turns deployment JSON into settings, keeping the default for what is absent or wrong. Storage()
 * reads deploy.json on first use and holds both the raw JSON and the parsed result. LoadOverride
 * merges another file over that raw JSON and parses the whole again, while FromText parses without
 * touching the shared copy. All routes end in the same Parse, which also logs the errors gathered
 * on the way.
 */
#include "scenes/DeploySettings.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/content/ContentReader.h"
#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace {

// These tables are built during static initialisation, so Current() must not be called from
// another file's static initialiser, where they may not exist yet.
const std::vector<std::pair<std::string_view, BannerPosition>> kBannerPositions = {
    {"Bottom", BannerPosition::Bottom},         {"Top", BannerPosition::Top},
    {"TopLeft", BannerPosition::TopLeft},       {"TopRight", BannerPosition::TopRight},
    {"BottomLeft", BannerPosition::BottomLeft}, {"BottomRight", BannerPosition::BottomRight},
    {"Center", BannerPosition::Center}};
const std::vector<std::pair<std::string_view, BannerSize>> kBannerSizes = {
    {"Banner", BannerSize::Banner},
    {"SmartBanner", BannerSize::SmartBanner},
    {"MediumRectangle", BannerSize::MediumRectangle},
    {"IABBanner", BannerSize::IABBanner},
    {"Leaderboard", BannerSize::Leaderboard},
    {"Adaptive", BannerSize::Adaptive}};

// `r` and `json` must be the same object: the ads section is passed on raw, and the Has check
// guards the const operator[], which is undefined for a missing key. That section's reader is not
// given the error list, so its problems are not counted in Parse.
void ReadAdsAndNetwork(ContentReader& r, const nlohmann::json& json, const std::string& source,
                       DeploySettings& settings) {
  // The networks' behaviour has a reader of its own in the platform.
  if (r.Has("ads")) settings.ads = platform::ads::ReadAdNetworkSettings(json["ads"], source);
  // The element type is deduced from the first entry, which is why only that one spells out
  // std::pair.
  for (auto [field, out] : {std::pair{"adAppId", &settings.adAppId},
                            {"networkABannerId", &settings.networkABannerId},
                            {"networkAInterstitialId", &settings.networkAInterstitialId},
                            {"networkARewardedId", &settings.networkARewardedId},
                            {"networkANativeId", &settings.networkANativeId},
                            {"networkATestDeviceId", &settings.networkATestDeviceId},
                            {"networkCSdkKey", &settings.networkCSdkKey},
                            {"videoAdsId", &settings.videoAdsId},
                            {"pingAddress", &settings.pingAddress},
                            {"remoteConfigURL", &settings.remoteConfigURL}})
    r.String(field, *out, Need::Optional);
  r.Enum("bannerPosition", settings.bannerPosition, kBannerPositions, Need::Optional);
  r.Enum("bannerSize", settings.bannerSize, kBannerSizes, Need::Optional);
  // Read into a local so that settings.reachable is assigned only when the field is present and
  // valid; absent stays distinct from an explicit false.
  bool reachable = false;
  if (r.Has("reachable") && r.Bool("reachable", reachable)) settings.reachable = reachable;
  // Starts from the default, so an absent field changes nothing. The range keeps the cast exact:
  // 70000 would otherwise wrap to 4464.
  int32_t port = settings.pingPort;
  if (r.Int("pingPort", port, Need::Optional, NumberRange::Between(1, 65535)))
    settings.pingPort = static_cast<uint16_t>(port);
  r.Float("remoteConfigTimeoutSeconds", settings.remoteConfigTimeoutSeconds, Need::Optional,
          NumberRange::Between(0.1, 60));
}

// Read through the one content reader, so a mistake is named by file and
// field like in every other content file; what is wrong keeps its default.
DeploySettings Parse(const std::optional<nlohmann::json>& json, const std::string& source,
                     std::vector<std::string>& errors) {
  DeploySettings settings;
  if (json) {
    ContentReader r(*json, source, "deployment settings", errors);
    if (r.IsObject()) {
      r.String("appIdentifier", settings.appIdentifier, Need::Optional);
      r.String("moreGamesURL", settings.moreGamesURL, Need::Optional);
      r.String("privacyPolicyURL", settings.privacyPolicyURL, Need::Optional);
      r.Float("splashSeconds", settings.splashSeconds, Need::Optional, NumberRange::AtLeast(0));
      ReadAdsAndNetwork(r, *json, source, settings);
      r.Finish();
      // The cast drops the fraction in the log only: a default of 2.5 would be shown as 2.
      if (!json->contains("splashSeconds"))
        platform::Log::Info(source + ": no 'splashSeconds'; the splash shows for " +
                            std::to_string(static_cast<int>(settings.splashSeconds)) + " s");
    }
  }
  // The list may already hold syntax errors from the caller, so callers that get this far don't
  // log them again.
  for (const std::string& e : errors) platform::Log::Error(e);
  if (!errors.empty())
    platform::Log::Error(source + ": the default deployment settings stand in for what is wrong above");
  return settings;
}

DeploySettings Parse(std::string_view text, const std::string& source) {
  std::vector<std::string> errors;
  return Parse(ContentReader::Parse(text, source, errors), source, errors);
}

// The raw JSON is kept because an override is merged field by field before parsing. It starts as
// an empty object, so an override still works when deploy.json could not be read.
struct Loaded {
  nlohmann::json base = nlohmann::json::object();  // content/deploy.json, as read
  DeploySettings settings;
};

// The static is initialised once, on the first call, so a failed read is not retried. The
// reference is mutable to let LoadOverride replace the settings.
Loaded& Storage() {
  static Loaded loaded = [] {
    Loaded l;
    platform::Resources::ReadResult file = platform::Resources::ReadText("deploy.json");
    if (!file) {
      platform::Log::Error(file.error + "; using default deployment settings");
      return l;
    }
    std::vector<std::string> errors;
    std::optional<nlohmann::json> json = ContentReader::Parse(*file.text, "content/deploy.json", errors);
    if (json && json->is_object()) l.base = *json;
    l.settings = Parse(json, "content/deploy.json", errors);
    return l;
  }();
  return loaded;
}

}  // namespace

// The reference stays valid until exit, and a later LoadOverride assigns into the same object, so
// holders see the new values.
const DeploySettings& DeploySettings::Current() { return Storage().settings; }

DeploySettings DeploySettings::FromText(std::string_view text, const std::string& source) {
  return Parse(text, source);
}

// False means the settings were not touched. True means the merge was applied, even if single
// fields were wrong; those take the built-in default, not the value from deploy.json.
bool DeploySettings::LoadOverride(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    platform::Log::Error("cannot read deployment settings " + path);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  std::optional<nlohmann::json> overrides = ContentReader::Parse(text.str(), path, errors);
  if (!overrides || !overrides->is_object()) {
    for (const std::string& e : errors) platform::Log::Error(e);
    platform::Log::Error(path +
                         ": not a JSON object of deployment settings; the settings are left as they were");
    return false;
  }
  Loaded& loaded = Storage();
  // Merging into a copy keeps the base as read, so a second override replaces the first instead of
  // adding to it. In a merge patch null removes a key: {"pingPort": null} brings back the built-in
  // port.
  nlohmann::json merged = loaded.base;
  merged.merge_patch(*overrides);
  loaded.settings =
      Parse(std::optional<nlohmann::json>(std::move(merged)), path + " over content/deploy.json", errors);
  return true;
}
