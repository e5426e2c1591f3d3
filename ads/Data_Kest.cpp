/*
 * Routes a finished rewarded video to the one screen that should pay it out. Screens add and
 * remove their grants in a shared registry, and Awake hooks RewardedAdWatched to the rewarded
 * front. That method picks a screen from the registry and the stored marks, then runs its grant.
 */
#include "ads/Data_Kest.h"

#include <map>
#include <utility>

#include "ads/RewardedAdsController.h"
#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/prefs/PrefStore.h"
#include "shell/PrefKeys.h"

namespace {

struct Registration {
  Data_Kest::Screen screen;
  Data_Kest::Grant grant;
};

std::map<int, Registration>& Registry() {
  static std::map<int, Registration> registry;
  return registry;
}
int nextId = 1;

// The grant of `screen`, or none; the newest registration wins.
Data_Kest::Grant GrantOf(Data_Kest::Screen screen) {
  // Ids only grow and the map is sorted by id, so walking backwards meets the newest first: with
  // ids 3 and 5 both for the store, 5 wins, and 3 counts again once 5 is unregistered.
  for (auto it = Registry().rbegin(); it != Registry().rend(); ++it)
    if (it->second.screen == screen) return it->second.grant;
  return {};
}

void Pay(Data_Kest::Screen screen, const char* name) {
  if (Data_Kest::Grant grant = GrantOf(screen))
    grant();
  else
    platform::Log::Info(std::string("a reward for the ") + name +
                        " arrived while it is not open: nothing is paid");
}

}  // namespace

int Data_Kest::Register(Screen screen, Grant grant) {
  const int id = nextId++;
  Registry().emplace(id, Registration{screen, std::move(grant)});
  return id;
}

void Data_Kest::Unregister(int id) { Registry().erase(id); }

void Data_Kest::Awake() {
  if (!platform::ClaimFirstInstance(instance, *this)) return;
  GetObject().DontDestroyOnLoad();
  platform::Engine* engine = &GetEngine();
  // The front must have woken before this point, as the lookup is not repeated.
  if (RewardedAdsController* front = RewardedAdsController::instance.Get())
    front->SetRewardHandler([engine] { RewardedAdWatched(*engine); });
  else
    platform::Log::Error("the reward dispatch found no rewarded-ad front to listen to");
}

void Data_Kest::RewardedAdWatched(platform::Engine& engine) {
  platform::PrefStore& prefs = engine.Prefs();
  // The outstanding mark is cleared in the same batch as the grant it paid for.
  platform::PrefBatch batch(prefs);
  if (Grant run = GrantOf(Screen::Gameplay)) {
    run();
  } else if (prefs.GetInt(PrefKeys::IsVehicleReward) == 1) {
    // Cleared even if the showroom has gone, so a stale mark cannot claim the next video. With
    // both marks at 1, the daily one stays for a later video.
    prefs.SetInt(PrefKeys::IsVehicleReward, 0);
    Pay(Screen::VehicleSelection, "showroom");
  } else if (prefs.GetInt(PrefKeys::IsDailyReward) == 1) {
    prefs.SetInt(PrefKeys::IsDailyReward, 0);
    Pay(Screen::DailyReward, "daily-prize panel");
  } else {
    Pay(Screen::Store, "coin store");
  }
  platform::Log::Info("Reward Received");
}
