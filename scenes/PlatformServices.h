#pragma once

#include <filesystem>

struct DeploySettings;

namespace platform {
class Engine;
}

struct ServiceOptions {
  // Frames of a fixed length (headless runs, counted window runs): network
  // answers are awaited at frame starts so such a run is the same every time.
  bool fixedFrames = true;
  // Nobody watches (headless): full-screen ads close once they have played.
  bool unattended = true;
  std::filesystem::path dataDirectory;  // where the remote configuration's copy is kept; empty: none
  // The run skips the menus and with them the privacy question (a development
  // path): the ad networks start at once instead of waiting for consent.
  bool skipsConsent = false;
};

// Sets up the ad networks, the network state and ping, and the remote
// configuration from the deployment settings, before the first scene starts.
void StartPlatformServices(platform::Engine& engine, const DeploySettings& deploy,
                           const ServiceOptions& options);
