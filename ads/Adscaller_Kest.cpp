/*
 * Decides which network's interstitial, if one is ready, a placement shows when its panel is
 * enabled. OnEnable passes the consent gate, WaitToAdLoad asks the shared checker, and the answer
 * reaches InternetResponce, possibly much later. A good answer goes to the rule for the
 * placement's kind; a bad one goes straight to the network A step. The network steps pass the turn
 * on through NextInSequence, with count as the position in the table held by AdsIds_Kest.
 */
#include "ads/Adscaller_Kest.h"

#include <exception>

#include "ads/AdConsent.h"
#include "ads/AdsIds_Kest.h"
#include "ads/CheckInternetPing_Kest.h"
#include "ads/NetworkAAdapter.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/net/Network.h"

namespace Log = platform::Log;
using platform::ads::AdNetworks;

const char* Adscaller_Kest::LocationName(AdLocation location) {
  switch (location) {
    case AdLocation::MainMenu:
      return "MainMenu";
    case AdLocation::Selection:
      return "Selection";
    case AdLocation::Pause:
      return "Pause";
    case AdLocation::GameEnd:
      return "GameEnd";
  }
  return "";
}

void Adscaller_Kest::OnEnable() {
  ++activations;
  // Must come before the rest, since Engine() dereferences this pointer without a check.
  engine_ = &GetEngine();
  if (!AdConsent::Of(*engine_).Given()) return;  // no ad, and no pill, before the policy is accepted
  WaitToAdLoad();
}

// ============================================================================
// Trigger
// ============================================================================

void Adscaller_Kest::WaitToAdLoad() {
  if (platform::net::Network::Of(Engine()).GetReachability() == platform::net::Reachability::NotReachable)
    return;
  CheckInternetPing_Kest* checker = CheckInternetPing_Kest::_instance.Get();
  if (!checker) return;
  platform::Ref<Adscaller_Kest> self = this;
  checker->CheckInternetConnection([self, engine = engine_, kind = adLocation, count = count](
                                       bool resp, std::shared_ptr<platform::net::Ping> ping) {
    if (Adscaller_Kest* placement = self.Get()) {
      placement->InternetResponce(resp, ping);
      return;
    }
    Adscaller_Kest copy;  // the placement's scene has gone
    // Engine() needs this pointer, as OnEnable does not run on the copy. AdloadP stays unset, and
    // changes to count are lost with the copy.
    copy.engine_ = engine;
    copy.adLocation = kind;
    copy.count = count;
    copy.InternetResponce(resp, ping);
  });
}

void Adscaller_Kest::InternetResponce(bool resp, const std::shared_ptr<platform::net::Ping>&) {
  AdNetworks::PlacementScope scope(AdNetworks::Of(Engine()), LocationName(adLocation));
  if (resp)
    AdsCall();
  else
    NetworkAInterstitial();
}

// ============================================================================
// Rules by kind
// ============================================================================

void Adscaller_Kest::AdsCall() {
  switch (adLocation) {
    case AdLocation::MainMenu:
      // While the shared counter is 0 the main menu shows nothing and only sets it to 1, so the
      // next visit may show an ad. An earlier Selection or GameEnd also lifts it off 0.
      if (AdsIds_Kest::adsCount >= 1)
        ShowMainMenuAd();
      else
        AdsIds_Kest::adsCount = 1;
      break;
    case AdLocation::Selection:
      ++AdsIds_Kest::adsCount;
      ShowSelectionAd();
      break;
    case AdLocation::Pause:
      ShowPauseAd();
      break;
    case AdLocation::GameEnd:
      AdSequence();
      ++AdsIds_Kest::adsCount;
      break;
  }
}

bool Adscaller_Kest::ShowNetworkAIfReady() {
  NetworkAAdapter* a = NetworkAAdapter::instance.Get();
  // A false answer from the adapter has a side effect: IsInterstitialReady has then already asked
  // for a fresh ad.
  if (!a || !a->IsInterstitialReady()) return false;
  a->ShowInterstitial();
  return true;
}

void Adscaller_Kest::ShowMainMenuAd() {
  try {
    ShowNetworkAIfReady();
  } catch (const std::exception& failure) {
    Log::Error(failure.what());
  }
}

// The same one-shot network A rule as the main menu's.
void Adscaller_Kest::ShowSelectionAd() { ShowMainMenuAd(); }

void Adscaller_Kest::ShowPauseAd() {
  AdNetworks& networks = AdNetworks::Of(Engine());
  try {
    if (networks.B().IsReady()) {
      networks.B().Show();
    } else if (networks.C().HasPreloadedInterstitial()) {
      networks.C().ShowPreloadedInterstitial();
    } else {
      // Neither B nor C has an ad now, so C starts loading one for a later attempt and A gets its
      // chance this time. If the preload throws, A is not tried.
      networks.C().PreloadInterstitial();
      ShowNetworkAIfReady();
    }
  } catch (const std::exception& failure) {
    Log::Error(failure.what());
  }
}

// ============================================================================
// Priority sequence
// ============================================================================

void Adscaller_Kest::AdSequence() {
  switch (count) {
    case 0:
      AdCallMnager(AdsIds_Kest::AdPriority0);
      break;
    case 1:
      AdCallMnager(AdsIds_Kest::AdPriority1);
      break;
    case 2:
      AdCallMnager(AdsIds_Kest::AdPriority2);
      break;
    case 3:
      AdCallMnager(AdsIds_Kest::AdPriority3);
      break;
    default:
      break;
  }
}

// With the default table 0, 1, 2, 3 and nothing ready, positions 0 and 1 both try A, position 2
// tries B and position 3 tries C; count then becomes 4 and AdSequence does nothing.
void Adscaller_Kest::AdCallMnager(int adnum) {
  switch (adnum) {
    case 0:
    case 1:
      NetworkAInterstitial();
      break;
    case 2:
      NetworkBInterstitial();
      break;
    case 3:
      NetworkCInterstitial();
      break;
    default:
      break;  // no such network: the sequence ends here
  }
}

void Adscaller_Kest::NextInSequence() {
  // Each pass raises count, so the calls going round between AdSequence and the network steps end
  // even when no network has an ad.
  if (count > kLastPosition) return;
  ++count;
  AdSequence();
}

void Adscaller_Kest::NetworkAInterstitial() {
  try {
    if (ShowNetworkAIfReady()) {
      count = 0;
      return;
    }
  } catch (const std::exception& failure) {
    Log::Error(failure.what());
    // A failure ends the sequence with count unchanged; only a network that is not ready passes
    // the turn on.
    return;
  }
  NextInSequence();
}

void Adscaller_Kest::NetworkBInterstitial() {
  AdNetworks& networks = AdNetworks::Of(Engine());
  try {
    if (networks.B().IsReady()) {
      networks.B().Show();
      count = 0;
      return;
    }
  } catch (const std::exception& failure) {
    Log::Error(failure.what());
    if (platform::Object* panel = AdloadP.Get()) panel->Destroy();
    return;
  }
  NextInSequence();
}

void Adscaller_Kest::NetworkCInterstitial() {
  AdNetworks& networks = AdNetworks::Of(Engine());
  try {
    if (networks.C().HasPreloadedInterstitial()) {
      networks.C().ShowPreloadedInterstitial();
      count = 0;
      return;
    }
    // The turn passes on without waiting for this load.
    networks.C().PreloadInterstitial();
  } catch (const std::exception& failure) {
    Log::Error(failure.what());
    return;
  }
  NextInSequence();
}
