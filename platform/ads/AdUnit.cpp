/*
 * Carries one ad from load to close between the main thread and the worker. Load stamps a
 * generation and queues a task; the worker settles the fill and the state under the mutex, then
 * posts the answer to Deliver on the main thread. Show puts up the overlay, whose events take the
 * same way round through Report. Deliver drops answers whose generation is out of date, updates
 * the state, writes the trace and calls onEvent last.
 */
#include "platform/ads/AdUnit.h"

#include <utility>

#include "platform/ads/AdCore.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform::ads {

namespace {

// Null means that no trace entry is written. Opened needs none because Show has already traced
// "shown" itself.
const char* TraceName(AdUnit::Event event) {
  switch (event) {
    case AdUnit::Event::Loaded:
      return "loaded";
    case AdUnit::Event::FailedToLoad:
      return "failed";
    case AdUnit::Event::FailedToShow:
      return "failed";
    case AdUnit::Event::Rewarded:
      return "rewarded";
    case AdUnit::Event::Skipped:
      return "skipped";
    case AdUnit::Event::Closed:
      return "closed";
    case AdUnit::Event::Opened:
    case AdUnit::Event::Clicked:
      return nullptr;  // not steps of the ad's life the log follows
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<AdUnit> AdUnit::Create(const std::shared_ptr<AdCore>& core, Network network, AdKind kind) {
  return std::make_shared<AdUnit>(core, network, kind);
}

AdUnit::AdUnit(std::weak_ptr<AdCore> core, Network network, AdKind kind)
    : core_(std::move(core)), network_(network), kind_(kind) {
  // Read here as well as in Load, so that Behaviour() reflects the settings even before the first
  // load.
  if (auto c = core_.lock()) behaviour_ = c->settings.Of(network_).Unit(kind_);
}

const UnitBehaviour& AdUnit::Behaviour() const { return behaviour_; }

bool AdUnit::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Loaded;
}

bool AdUnit::IsLoading() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Loading;
}

void AdUnit::Load() {
  std::shared_ptr<AdCore> core = core_.lock();
  if (!core) return;
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (state_ == State::Destroyed) return;
    // Loading now would replace the Showing state and raise the generation, and events of the
    // playing ad already on their way would be dropped. Deliver starts the load after Closed.
    if (state_ == State::Showing) {
      loadAfterShow_ = true;
      return;
    }
    state_ = State::Loading;
    // Makes any earlier load stale: if a second Load raises this from 1 to 2 in time, the first
    // task finds 1 != 2 and returns before it takes a fill entry.
    generation = ++generation_;
  }
  behaviour_ = core->settings.Of(network_).Unit(kind_);
  loadPlacement_ = core->placement;
  core->Trace(network_, kind_, "requested", loadPlacement_);

  // The fill is decided on the networks' thread, as an SDK's answer would be.
  std::weak_ptr<AdUnit> weak = weak_from_this();
  AdCore* shared = core.get();  // the worker stops before the core goes
  // The rule, network and kind are captured by value, since behaviour_ belongs to the main thread
  // and a later Load may overwrite it.
  core->Worker().After(behaviour_.latency,
                       [weak, generation, shared, rule = behaviour_.fill, network = network_, kind = kind_] {
                         std::shared_ptr<AdUnit> self = weak.lock();
                         if (!self) return;
                         bool fills = false;
                         {
                           std::lock_guard lock(self->mutex_);
                           if (self->generation_ != generation || self->state_ != State::Loading) return;
                           // Called with the unit's mutex held, and it takes the core's fill mutex
                           // inside; keep to that order wherever both are needed.
                           fills = shared->NextFill(network, kind, rule);
                           self->state_ = fills ? State::Loaded : State::Failed;
                         }
                         shared->Worker().ToMainThread([weak, generation, fills] {
                           if (std::shared_ptr<AdUnit> unit = weak.lock())
                             unit->Deliver(fills ? Event::Loaded : Event::FailedToLoad, generation);
                         });
                       });
}

bool AdUnit::Show(std::shared_ptr<void> keepAlive) {
  std::shared_ptr<AdCore> core = core_.lock();
  if (!core) return false;
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    generation = generation_;
    // Zero marks "nothing loaded" below. It cannot be a loaded ad's generation, because Load
    // increments before use and so starts at 1.
    if (state_ == State::Loaded)
      state_ = State::Showing;
    else
      generation = 0;
  }
  showPlacement_ = core->placement;
  // The mutex is released by now, as it must be: Report locks it again, and it is not recursive.
  if (generation == 0) {
    Report(Event::FailedToShow);
    return false;
  }
  core->Trace(network_, kind_, "shown", showPlacement_);
  std::weak_ptr<AdUnit> weak = weak_from_this();
  overlay_ = &PresentFullScreen(core->engine, network_, kind_, creative_, behaviour_.length,
                                core->settings.closeAfterLength, std::move(keepAlive), [weak](Event event) {
                                  if (std::shared_ptr<AdUnit> unit = weak.lock()) unit->Report(event);
                                });
  Report(Event::Opened);
  return true;
}

// Raising the generation silences whatever is still on its way. For a showing ad it is left alone,
// so that the remaining events get through; Deliver then turns Closed into Destroyed.
void AdUnit::Destroy() {
  std::lock_guard lock(mutex_);
  if (state_ == State::Showing) {
    destroyAfterShow_ = true;
    return;
  }
  state_ = State::Destroyed;
  ++generation_;
}

void AdUnit::TakeDownOverlay() {
  if (Object* overlay = overlay_.Get()) overlay->Destroy();
  overlay_.Reset();
}

// Stamps the event with the current generation, so a Load or Destroy that raises it before
// delivery discards the event. Even with no delay, the worker takes it up at the next AdvanceTo at
// the earliest.
void AdUnit::Report(Event event) {
  std::shared_ptr<AdCore> core = core_.lock();
  if (!core) return;
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    generation = generation_;
  }
  std::weak_ptr<AdUnit> weak = weak_from_this();
  AdCore* shared = core.get();
  core->Worker().After(0.0, [weak, event, generation, shared] {
    shared->Worker().ToMainThread([weak, event, generation] {
      if (std::shared_ptr<AdUnit> unit = weak.lock()) unit->Deliver(event, generation);
    });
  });
}

void AdUnit::Deliver(Event event, uint64_t generation) {
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_ || state_ == State::Destroyed) return;  // replaced or dropped
    if (event == Event::Closed) state_ = destroyAfterShow_ ? State::Destroyed : State::Empty;
  }
  std::shared_ptr<AdCore> core = core_.lock();
  if (!core) return;
  // Taken only on delivery, so a load dropped as stale uses up no creative.
  if (event == Event::Loaded) creative_ = core->NextCreative();
  bool loadNow = false;
  if (event == Event::Closed) {
    TakeDownOverlay();
    std::lock_guard lock(mutex_);
    // The exchange comes first so that the request is cleared even when the ad was destroyed
    // meanwhile and no load follows.
    loadNow = std::exchange(loadAfterShow_, false) && state_ == State::Empty;
  }
  const bool onScreen = event != Event::Loaded && event != Event::FailedToLoad;
  if (const char* what = TraceName(event))
    core->Trace(network_, kind_, what, onScreen ? showPlacement_ : loadPlacement_);
  // A copy: the handler may drop the face that set it.
  if (auto handler = onEvent) handler(event, event == Event::FailedToLoad ? "No fill" : "");
  // The handler may have called Load itself on hearing Closed; a second one here would replace it.
  if (loadNow && IsLoaded() == false && !IsLoading()) Load();
}

}  // namespace platform::ads
