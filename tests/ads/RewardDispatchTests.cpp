// Where a watched rewarded video pays: the live run first, then the screen
// whose stored flag is set, then the coin store; a screen that is not there
// gets nothing, and the flags are cleared only by the completions that read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Data_Kest.h"
#include "ads/RewardedAdsController.h"
#include "platform/core/Engine.h"
#include "shell/PrefKeys.h"

namespace {

using Screen = Data_Kest::Screen;

// An engine for the stored flags, together with the screens a test opens. Each screen's callback
// writes its name into the paid list, so the list shows who was paid and in what order.
struct Dispatch {
  platform::Engine engine;
  std::vector<std::string> paid;
  std::vector<int> registrations;

  void Open(Screen screen, const char* name) {
    // The callback keeps the bare pointer to the name, so callers pass string literals, which
    // outlive it.
    registrations.push_back(Data_Kest::Register(screen, [this, name] { paid.push_back(name); }));
  }
  void Flags(int vehicle, int daily) {
    engine.Prefs().SetInt(PrefKeys::IsVehicleReward, vehicle);
    engine.Prefs().SetInt(PrefKeys::IsDailyReward, daily);
  }
  int Flag(std::string_view key) { return engine.Prefs().GetInt(key); }
  ~Dispatch() {
    // Registrations are held by Data_Kest and not by the engine. Left in place, they would call
    // into a destroyed fixture when a later test pays a reward.
    for (int id : registrations) Data_Kest::Unregister(id);
  }
};

// A flag is cleared only when the decision gets as far as reading it as 1. With both flags at 1
// the showroom is paid and its flag drops to 0, while the daily flag stays at 1 for the next
// video. With a run open neither is read, so a vehicle flag of 1 survives.
TEST(RewardDispatch, FollowsThePrecedenceOfTheRunTheFlagsAndTheStore) {
  struct Case {
    const char* what;
    bool run, showroom, daily, store;
    int vehicleFlag, dailyFlag;
    const char* paidTo;  // nullptr: nobody
    int vehicleFlagAfter, dailyFlagAfter;
  };
  const Case cases[] = {
      {"a run revives though the showroom's flag is left over", true, true, false, true, 1, 0, "run", 1, 0},
      {"the menu with no flags pays the store", false, true, true, true, 0, 0, "store", 0, 0},
      {"a stale vehicle flag with no showroom: nobody, flag cleared", false, false, false, true, 1, 0,
       nullptr, 0, 0},
      {"both flags: the showroom first, the daily flag waits", false, true, true, true, 1, 1, "showroom", 0,
       1},
      {"the daily panel open with its flag", false, false, true, true, 0, 1, "daily", 0, 0},
      {"a flag other than 1 is no flag", false, true, true, true, 2, 0, "store", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dispatch d;
    if (c.run) d.Open(Screen::Gameplay, "run");
    if (c.showroom) d.Open(Screen::VehicleSelection, "showroom");
    if (c.daily) d.Open(Screen::DailyReward, "daily");
    if (c.store) d.Open(Screen::Store, "store");
    d.Flags(c.vehicleFlag, c.dailyFlag);
    Data_Kest::RewardedAdWatched(d.engine);
    // Compares the whole list, so a reward paid to two screens fails as surely as one paid to the
    // wrong screen.
    EXPECT_EQ(d.paid, c.paidTo ? std::vector<std::string>{c.paidTo} : std::vector<std::string>{});
    EXPECT_EQ(d.Flag(PrefKeys::IsVehicleReward), c.vehicleFlagAfter);
    EXPECT_EQ(d.Flag(PrefKeys::IsDailyReward), c.dailyFlagAfter);
  }
}

TEST(RewardDispatch, AClosedScreenNoLongerTakesRewards) {
  Dispatch d;
  const int store = Data_Kest::Register(Screen::Store, [&] { d.paid.push_back("store"); });
  // With no run and no flags the store would be next in line, so an empty list shows that the
  // removal took effect.
  Data_Kest::Unregister(store);
  Data_Kest::RewardedAdWatched(d.engine);
  EXPECT_TRUE(d.paid.empty());
}

TEST(RewardDispatch, EveryCompletionOfTheRewardedFrontEndsInTheDispatch) {
  Dispatch d;
  {
    platform::Engine::BuildScope scope(d.engine);
    d.engine.CreateObject("RewardedAdsController").AddComponent<RewardedAdsController>();
    d.engine.CreateObject("Data_Kest").AddComponent<Data_Kest>();
  }
  d.Open(Screen::Store, "store");
  // No reward handler is set in this test, so the grant can reach the store only through the
  // connection between the two components created above.
  RewardedAdsController::GrantReward();
  EXPECT_EQ(d.paid, std::vector<std::string>{"store"});
}

}  // namespace
