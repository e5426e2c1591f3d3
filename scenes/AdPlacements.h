#pragma once

#include "ads/Adscaller_Kest.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

// An interstitial placement of `kind` on `panel`: it runs each time the panel
// is enabled. A UI panel also gets its short "Loading ad" overlay, which goes
// by itself 0.3 s after it first shows.
Adscaller_Kest& AddAdPlacement(platform::Engine& engine, platform::Object& panel,
                               Adscaller_Kest::AdLocation kind, bool withLoadingPanel = true);
