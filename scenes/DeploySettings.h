#pragma once

#include <string>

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
};
