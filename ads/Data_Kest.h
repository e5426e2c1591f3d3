#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Engine;
}

// The reward dispatch: every rewarded video watched to the end, whatever
// network played it, ends in RewardedAdWatched, which works out which screen
// the reward is for and calls that screen's grant. The screens leave their
// mark before asking for the video (a field of their own, or the stored
// "IsVehicleReward" / "IsDailyReward"), and register their grant here while
// they can take it, so this folder never reaches up into gameplay or the
// menus. The first Data_Kest to wake registers itself with the rewarded
// front; its object survives scene changes.
class Data_Kest : public platform::Component {
 public:
  static inline platform::Ref<Data_Kest> instance;

  // Who can take a reward: the live run (while a gameplay controller exists),
  // and the showroom, the daily-prize panel and the coin store while active.
  enum class Screen { Gameplay, VehicleSelection, DailyReward, Store };
  using Grant = std::function<void()>;
  // Returns an id for Unregister. A later registration of a screen replaces an earlier one.
  static int Register(Screen screen, Grant grant);
  static void Unregister(int id);
  // Registers `screen`'s own RewardUser, called while the component lives.
  template <class T>
  static int RegisterScreen(Screen screen, T& component) {
    platform::Ref<T> ref = &component;
    return Register(screen, [ref] {
      if (T* c = ref.Get()) c->RewardUser();
    });
  }

  void Awake() override;

  // In this order: the live run; else the showroom if "IsVehicleReward" is 1
  // (cleared first); else the daily panel if "IsDailyReward" is 1 (cleared
  // first); else the coin store. A screen that is not there gets nothing.
  static void RewardedAdWatched(platform::Engine& engine);
};
