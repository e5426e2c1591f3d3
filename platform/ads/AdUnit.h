#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads/AdBehaviour.h"
#include "platform/ads/HouseAds.h"
#include "platform/core/Handle.h"

namespace platform {
class Object;
}

namespace platform::ads {

class AdCore;

// One ad of one network through its life: load, fill or fail after the
// latency, show, close. Every answer is worked out on the networks' thread
// and reaches `onEvent` on the main thread. The networks' ad objects are thin
// faces over this. Main thread, except where said.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
 public:
  enum class Event { Loaded, FailedToLoad, Opened, FailedToShow, Rewarded, Skipped, Closed, Clicked };

  static std::shared_ptr<AdUnit> Create(const std::shared_ptr<AdCore>& core, Network network, AdKind kind);
  AdUnit(std::weak_ptr<AdCore> core, Network network, AdKind kind);

  // Starts a load; one under way is dropped (it never answers). Asked while
  // the ad plays, the load starts once it has closed.
  void Load();
  bool IsLoaded() const;
  bool IsLoading() const;
  // Full-screen kinds: covers the screen with the loaded ad. False, with
  // FailedToShow to follow, when nothing is loaded. `keepAlive` is held by
  // the ad on the screen until it has been taken down (the face the game
  // holds may be dropped while its ad plays).
  bool Show(std::shared_ptr<void> keepAlive = nullptr);
  // Drops a load under way, or the loaded ad; nothing more is heard from it.
  // An ad on the screen plays on to its close, which is still reported.
  void Destroy();

  // An event seen on the main thread (a tap on the ad) goes out through the
  // networks' thread like every other.
  void Report(Event event);

  // The networks' shared state; empty once they have gone (the app is closing).
  std::shared_ptr<AdCore> Core() const { return core_.lock(); }
  Network GetNetwork() const { return network_; }
  AdKind GetKind() const { return kind_; }
  // The behaviour in force at the last load (deployment settings).
  const UnitBehaviour& Behaviour() const;
  // What the delivered ad shows; valid once Loaded has been delivered.
  const Creative& GetCreative() const { return creative_; }

  std::function<void(Event event, const std::string& message)> onEvent;

 private:
  enum class State { Empty, Loading, Loaded, Failed, Showing, Destroyed };

  void Deliver(Event event, uint64_t generation);
  void TakeDownOverlay();

  const std::weak_ptr<AdCore> core_;
  const Network network_;
  const AdKind kind_;

  mutable std::mutex mutex_;  // guards the two below: the worker fills loads
  State state_ = State::Empty;
  uint64_t generation_ = 0;  // grows with every load; stale answers are dropped
  bool destroyAfterShow_ = false;
  bool loadAfterShow_ = false;

  // Main thread only.
  UnitBehaviour behaviour_;
  Creative creative_;
  std::string loadPlacement_;
  std::string showPlacement_;
  Ref<Object> overlay_;
};

}  // namespace platform::ads
