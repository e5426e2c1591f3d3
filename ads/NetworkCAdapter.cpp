/*
 * Ties ad network C to the game: start-up waits for consent, and after that the event strings the
 * network sends back drive reward payment, muting and reloading. Awake settles which adapter is
 * the instance and Start checks it, so a duplicate never starts the network. Between events only
 * the retry count and the engine's master volume carry over.
 */
#include "ads/NetworkCAdapter.h"

#include <charconv>
#include <vector>

#include "ads/AdConsent.h"
#include "ads/AdEvents.h"
#include "ads/RewardedAdsController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/StdCompat.h"
#include "platform/net/Network.h"

namespace {

// The list starts with one empty field, so n separators give n + 1 fields: "a||b" gives "a", ""
// and "b", and an empty text gives one empty field.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == separator)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// The number must fill the whole text: "1.5" passes, while "1.5x" fails because parsing stops
// before the end.
bool IsDecimalNumber(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = platform::compat::FromChars(text.data(), end, value, std::chars_format::fixed);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// "REWARDAPPROVEDINFO|amount|currency": the values are not used, but a
// message that does not carry them is not an approval.
bool IsWellFormedApproval(const std::string& ev) {
  const std::vector<std::string> fields = Split(ev, '|');
  return fields.size() >= 3 && IsDecimalNumber(fields[1]);
}

}  // namespace

void NetworkCAdapter::Awake() {
  if (!platform::ClaimFirstInstance(instance, *this)) return;
  GetObject().DontDestroyOnLoad();
}

void NetworkCAdapter::Start() {
  if (instance.Get() != this) return;
  // Consent may come long after this call, when the adapter could be gone, so the callback holds a
  // Ref and looks it up again instead of keeping a bare pointer.
  platform::Ref<NetworkCAdapter> self = this;
  AdConsent::Of(GetEngine()).WhenGiven([self] {
    if (NetworkCAdapter* adapter = self.Get()) adapter->StartNetwork();
  });
}

void NetworkCAdapter::StartNetwork() {
  platform::ads::NetworkC& network = platform::ads::AdNetworks::Of(GetEngine()).C();
  GuardAdCall([&] {
    network.SetSdkKey(sdkKey);
    network.Initialize();
    network.LoadRewardedInterstitial();
    network.SetListener(GetObject().Name());
    network.PreloadInterstitial();
  });
}

void NetworkCAdapter::onNetworkCEventReceived(const std::string& ev) {
  platform::Engine& engine = GetEngine();
  if (platform::net::Network::Of(engine).GetReachability() == platform::net::Reachability::NotReachable)
    return;
  // This runs before the LOADFAILED branch, so in the menu each failure finds the count at 0 and
  // leaves it at 1, never reaching the limit.
  if (engine.ActiveScene().buildIndex == MenuSceneName) count = 0;
  platform::ads::NetworkC& network = platform::ads::AdNetworks::Of(engine).C();
  float& volume = platform::AudioSystem::Of(engine).masterVolume;

  // An approval carries fields after its name, so it is searched for within the text; the other
  // messages must match exactly.
  if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
    if (!IsWellFormedApproval(ev)) return;
    volume = 1.0f;
    RewardedAdsController::GrantReward();
    GuardAdCall([&] { network.LoadRewardedInterstitial(); });
    return;
  }
  if (ev == "DISPLAYEDINTER" || ev == "VIDEOBEGAN") {
    GuardAdCall([&] { network.PreloadInterstitial(); });
    volume = 0.0f;
  } else if (ev == "HIDDENINTER" || ev == "VIDEOSTOPPED") {
    volume = 1.0f;
  } else if (ev == "LOADFAILED") {
    // Counts 0 to 99 go on to a retry; at 100 the loading stops until a message arrives in the
    // menu scene.
    if (count > kMaxRetries - 1) return;
    ++count;
    GuardAdCall([&] { network.LoadRewardedInterstitial(); });
  }
}
