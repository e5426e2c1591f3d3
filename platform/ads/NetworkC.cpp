/*
 * Offers two kinds of ad by zone and reports on them as text to one listener object. Each public
 * call gets its AdUnit from Unit, passes ThrowIfRaising and then acts on the unit. Events come
 * back through MessageFor, which picks the text, and Send, which delivers it. The messages carry
 * no zone, so a listener cannot tell from them which zone an event belongs to.
 */
#include "platform/ads/NetworkC.h"

#include "platform/ads/AdCallFailed.h"
#include "platform/ads/AdCore.h"
#include "platform/ads/AdUnit.h"
#include "platform/core/Engine.h"

namespace platform::ads {

namespace {

// The texts follow no single pattern: LOADFAILED is the rewarded failure and LOADFAILEDINTER the
// interstitial one, while SHOWFAILED, CLICKED and VIDEOSKIPPED serve both kinds. A listener has
// only these strings to go by, so changing one changes the interface.
const char* MessageFor(AdKind kind, AdUnit::Event event) {
  const bool rewarded = kind == AdKind::Rewarded;
  switch (event) {
    case AdUnit::Event::Loaded:
      return rewarded ? "LOADEDREWARDED" : "LOADEDINTER";
    case AdUnit::Event::FailedToLoad:
      return rewarded ? "LOADFAILED" : "LOADFAILEDINTER";
    case AdUnit::Event::Opened:
      return rewarded ? "VIDEOBEGAN" : "DISPLAYEDINTER";
    case AdUnit::Event::FailedToShow:
      return "SHOWFAILED";
    case AdUnit::Event::Rewarded:
      return "REWARDAPPROVEDINFO|1|coins";
    case AdUnit::Event::Skipped:
      return "VIDEOSKIPPED";
    case AdUnit::Event::Closed:
      return rewarded ? "VIDEOSTOPPED" : "HIDDENINTER";
    case AdUnit::Event::Clicked:
      return "CLICKED";
  }
  return "";
}

}  // namespace

NetworkC::NetworkC(std::shared_ptr<AdCore> core) : core_(std::move(core)) {}

// The units' handlers capture `this`, so they are cleared before the units are destroyed and the
// map goes.
NetworkC::~NetworkC() {
  for (auto& [key, unit] : units_) {
    unit->onEvent = nullptr;
    unit->Destroy();
  }
}

// Finds or creates the unit for a kind and zone; the same zone name under both kinds gives two
// separate units. Even a query creates the unit on first use. Entries are not removed while the
// network lives, so the returned reference stays valid that long.
AdUnit& NetworkC::Unit(AdKind kind, const std::string& zone) {
  std::shared_ptr<AdUnit>& unit = units_[{kind, zone}];
  if (!unit) {
    unit = AdUnit::Create(core_, Network::C, kind);
    unit->onEvent = [this, kind](AdUnit::Event event, const std::string&) { Send(MessageFor(kind, event)); };
  }
  return *unit;
}

// The listener is looked up by name for each message, so an object that later takes the name is
// found as well. With no name set, no such object or no listener component on it, the message is
// dropped silently.
void NetworkC::Send(const std::string& message) {
  Object* object = listener_.empty() ? nullptr : core_->engine.FindObject(listener_);
  if (!object) return;
  if (auto* listener = object->GetComponent<NetworkCListener>()) listener->onNetworkCEventReceived(message);
}

void NetworkC::PreloadInterstitial(const std::string& zone) {
  AdUnit& unit = Unit(AdKind::Interstitial, zone);
  ThrowIfRaising(unit.Behaviour(), Network::C, AdKind::Interstitial, "preload");
  // A repeated preload neither restarts a load under way nor replaces an ad already waiting.
  if (!unit.IsLoaded() && !unit.IsLoading()) unit.Load();
}

// Only asks and never starts a load, unlike network B's IsReady.
bool NetworkC::HasPreloadedInterstitial(const std::string& zone) {
  AdUnit& unit = Unit(AdKind::Interstitial, zone);
  ThrowIfRaising(unit.Behaviour(), Network::C, AdKind::Interstitial, "has-preloaded");
  return unit.IsLoaded();
}

// Whether an ad is loaded is not checked here; the outcome reaches the game only through the
// listener's messages.
void NetworkC::ShowPreloadedInterstitial(const std::string& zone) {
  AdUnit& unit = Unit(AdKind::Interstitial, zone);
  ThrowIfRaising(unit.Behaviour(), Network::C, AdKind::Interstitial, "show");
  unit.Show();
}

void NetworkC::LoadRewardedInterstitial(const std::string& zone) {
  AdUnit& unit = Unit(AdKind::Rewarded, zone);
  ThrowIfRaising(unit.Behaviour(), Network::C, AdKind::Rewarded, "load");
  if (!unit.IsLoaded()) unit.Load();
}

bool NetworkC::IsRewardedInterstitialReady(const std::string& zone) {
  AdUnit& unit = Unit(AdKind::Rewarded, zone);
  ThrowIfRaising(unit.Behaviour(), Network::C, AdKind::Rewarded, "is-ready");
  return unit.IsLoaded();
}

void NetworkC::ShowRewardedInterstitial(const std::string& zone) {
  AdUnit& unit = Unit(AdKind::Rewarded, zone);
  ThrowIfRaising(unit.Behaviour(), Network::C, AdKind::Rewarded, "show");
  unit.Show();
}

}  // namespace platform::ads
