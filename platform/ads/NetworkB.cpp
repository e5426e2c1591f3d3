/*
 * Runs two fixed placements, each an AdUnit plus the state of its current show. Initialize creates
 * the units, wires their events and queues the first loads. Show stores the caller's callback, and
 * Finish delivers the result when the unit reports Closed or FailedToShow. A close starts the next
 * load, while a failed load is tried again from IsReady. Before Initialize there are no
 * placements, so IsReady answers false.
 */
#include "platform/ads/NetworkB.h"

#include "platform/ads/AdCallFailed.h"
#include "platform/ads/AdCore.h"
#include "platform/ads/AdUnit.h"
#include "platform/device/Log.h"

namespace platform::ads {

NetworkB::NetworkB(std::shared_ptr<AdCore> core) : core_(std::move(core)) {}

NetworkB::~NetworkB() {
  for (auto& [name, placement] : placements_) {
    placement.unit->onEvent = nullptr;
    placement.unit->Destroy();
  }
}

void NetworkB::Initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  testMode_ = testMode;
  // A repeated call updates the id and mode but keeps the units; building them again would lose
  // cached ads and a show under way.
  if (initialized_) return;
  initialized_ = true;
  for (const char* name : {kDefaultPlacement, kRewardedPlacement}) {
    const AdKind kind = std::string(name) == kRewardedPlacement ? AdKind::Rewarded : AdKind::Interstitial;
    Placement& placement = placements_[name];
    placement.unit = AdUnit::Create(core_, Network::B, kind);
    placement.unit->onEvent = [this, name = std::string(name)](AdUnit::Event event, const std::string&) {
      Placement* p = Find(name);
      if (!p) return;
      switch (event) {
        case AdUnit::Event::Rewarded:
          p->earned = true;
          break;
        case AdUnit::Event::FailedToShow:
          Finish(*p, ShowResult::Failed);
          break;
        case AdUnit::Event::Closed:
          // An interstitial counts as Finished however it closed. A rewarded video does so only if
          // Rewarded came before Closed; otherwise it is Skipped.
          Finish(*p, p->unit->GetKind() == AdKind::Interstitial || p->earned ? ShowResult::Finished
                                                                             : ShowResult::Skipped);
          p->unit->Load();  // the next one
          break;
        default:
          break;
      }
    };
  }
  // The SDK starts up on its own thread; the placements load once it has.
  std::weak_ptr<AdCore> weak = core_;
  // A delay of 0 still waits for the worker clock's next move, and the loads then go back through
  // the queue so that they start on the main thread.
  core_->Worker().After(0.0, [this, weak, shared = core_.get()] {
    shared->Worker().ToMainThread([this, weak] {
      if (weak.expired()) return;
      // IsReady may have started a load in the meantime, so units already loading or loaded are
      // passed over.
      for (auto& [name, placement] : placements_)
        if (!placement.unit->IsLoaded() && !placement.unit->IsLoading()) placement.unit->Load();
    });
  });
}

NetworkB::Placement* NetworkB::Find(const std::string& name) {
  auto it = placements_.find(name);
  return it == placements_.end() ? nullptr : &it->second;
}

// The callback is moved out and the state cleared before it is called, so a callback that calls
// Show again can store a new one without it being wiped here.
void NetworkB::Finish(Placement& placement, ShowResult result) {
  auto onResult = std::move(placement.onResult);
  placement.onResult = nullptr;
  placement.earned = false;
  if (onResult) onResult(result);
}

// More than a query: if the ad is neither loaded nor loading, it starts a load. The count goes up
// first, so unknown names and calls that throw are counted too.
bool NetworkB::IsReady(const std::string& name) {
  ++readyQueries_;
  Placement* placement = Find(name);
  if (!placement) return false;
  ThrowIfRaising(placement->unit->Behaviour(), Network::B, placement->unit->GetKind(), "is-ready");
  if (placement->unit->IsLoaded()) return true;
  if (!placement->unit->IsLoading()) placement->unit->Load();
  return false;
}

void NetworkB::Show(const std::string& name, std::function<void(ShowResult)> onResult) {
  Placement* placement = Find(name);
  if (!placement) {
    Log::Error("ad network B: no placement '" + name + "' to show");
    return;
  }
  // Checked before the callback is stored, so a call that throws leaves the state of an earlier
  // show as it was.
  ThrowIfRaising(placement->unit->Behaviour(), Network::B, placement->unit->GetKind(), "show");
  placement->onResult = std::move(onResult);
  placement->earned = false;
  placement->unit->Show();
}

}  // namespace platform::ads
