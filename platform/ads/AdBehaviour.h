#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::ads {

// The three networks the game can be served by.
enum class Network { A, B, C };
// What a network serves. Interstitials and rewarded ads cover the screen; a
// banner is a strip; a native ad is content the game lays out itself.
enum class AdKind { Banner, Interstitial, Rewarded, Native };

const char* NetworkName(Network network);  // "A", "B", "C"
const char* KindName(AdKind kind);         // "banner", "interstitial", "rewarded", "native"

// Whether a finished load has an ad. "always" and "never" are one-entry
// cycles; a list is cycled through, one entry per finished load (a load that
// was replaced before it finished takes none).
struct FillRule {
  std::vector<bool> cycle{true};
  bool Fills(size_t finishedLoads) const { return cycle.empty() || cycle[finishedLoads % cycle.size()]; }
};

// How one kind of ad of one network behaves: deployment settings, so tests
// and players can script every case.
struct UnitBehaviour {
  FillRule fill;
  double latency = 0.0;  // seconds from a load to its answer
  double length = 3.0;   // seconds a full-screen ad plays (the rewarded countdown)
  bool raises = false;   // every call of this kind raises AdCallFailed
  bool images = true;    // native ads: whether they carry a main image
};

struct NetworkBehaviour {
  std::map<AdKind, UnitBehaviour> units;  // kinds not named behave as UnitBehaviour{}
  const UnitBehaviour& Unit(AdKind kind) const;
};

struct AdNetworkSettings {
  NetworkBehaviour a, b, c;
  // Pixels per density-independent unit of network A's banners (phones: 2 to 4).
  double deviceScale = 1.0;
  // Full-screen ads close by themselves once their length has played: a
  // headless run has nobody to press close.
  bool closeAfterLength = false;
  // The house creatives every network serves, a content resource.
  std::string creativesResource = "ads/house_ads.json";

  const NetworkBehaviour& Of(Network network) const;
};

// Reads the "ads" block of the deployment settings:
//   {"A": {"interstitial": {"fill": "never", "latency": 0.5}, ...},
//    "B": {...}, "C": {...}, "deviceScale": 2.625}
// A malformed entry is reported in the error log, naming `source` and the
// field, and keeps its default.
AdNetworkSettings ReadAdNetworkSettings(const nlohmann::json& ads, const std::string& source);

}  // namespace platform::ads
