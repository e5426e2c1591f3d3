#pragma once

#include <string>
#include <string_view>

// Settings that differ per deployment, read from content/deploy.json (or a
// file given with --deploy). Missing or malformed entries keep their defaults
// and are reported in the error log.
struct DeploySettings {
  std::string appIdentifier = "com.velmora.parking";
  std::string moreGamesURL;
  std::string privacyPolicyURL;
  float splashSeconds = 2.0f;

  // The settings in force: loaded once, on first use.
  static const DeploySettings& Current();
  // Replaces the settings with those of `path` (outside content/: an operator's file).
  static bool LoadOverride(const std::string& path);
  // The settings a file's text gives, its mistakes logged naming `source`.
  static DeploySettings FromText(std::string_view text, const std::string& source);
};
