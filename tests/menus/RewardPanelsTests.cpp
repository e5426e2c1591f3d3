// The menu's panels that pay coins without driving: the coin store's packs,
// the achievements and their badge, and the daily prizes paid through the
// main menu with the double-reward offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "MenuFixture.h"
#include "ads/RewardedAdsController.h"
#include "menus/AchievementsManager.h"
#include "menus/DailyRewardOffer.h"
#include "menus/DailyRewardStuff.h"
#include "menus/MainMenu.h"
#include "menus/Store.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/device/WallClock.h"
#include "shell/PrefKeys.h"

namespace {

// Covers the store's two-part payment: a pack's handler remembers which pack was asked for and
// requests a video, and RewardUser later pays for that pack. The ads controller is there so that
// requests can be counted.
struct StoreTest : MenuFixture {
  Store* store = nullptr;
  RewardedAdsController* ads = nullptr;

  void SetUp() override {
    MenuFixture::SetUp();
    // Created before the store is used, since the pack handlers send their video requests to it.
    ads = engine.CreateObject("RewardedAdsController").AddComponent<RewardedAdsController>();
    platform::Object& panel = Thing("StorePanel");
    store = panel.AddComponent<Store>();
    store->storePanel = &panel;
    store->coinsText = &Label("StoreCoins");
    store->reward1Text = &Label("Pack1");
    store->reward2Text = &Label("Pack2");
    store->reward3Text = &Label("Pack3");
  }
  // A video asked for by `start` that plays to the end and is routed here.
  void Watch(void (Store::*start)()) {
    (store->*start)();
    // No video plays in the test, so the reward is delivered by hand. Leaving this call out stands
    // for a video that failed.
    store->RewardUser();
  }
};

TEST_F(StoreTest, PacksPayAfterTheirVideosAndShowTheirProgress) {
  db->AddCoins(50);
  store->OpenStore();
  EXPECT_EQ(store->coinsText->text, "50");
  EXPECT_EQ(store->reward1Text->text, "0 / 1");
  EXPECT_EQ(store->reward2Text->text, "0 / 5");
  EXPECT_EQ(store->reward3Text->text, "0 / 10");

  // Pack 1 pays 1000 for a single video, so 50 becomes 1050. Its counter is back at 0 by the time
  // the label is written.
  Watch(&Store::RewardCoinPack1);
  EXPECT_EQ(db->GetCoins(), 1050);
  EXPECT_EQ(store->coinsText->text, "1050");
  EXPECT_EQ(store->reward1Text->text, "0 / 1") << "pack 1 always reads 0 / 1";

  // Pack 2 needs five videos. The first four only move the label, and the fifth pays 2000 and
  // starts the count again.
  for (int i = 1; i <= 4; ++i) {
    Watch(&Store::RewardCoinPack2);
    EXPECT_EQ(store->reward2Text->text, std::to_string(i) + " / 5");
  }
  EXPECT_EQ(db->GetCoins(), 1050) << "four of five videos pay nothing";
  Watch(&Store::RewardCoinPack2);
  EXPECT_EQ(db->GetCoins(), 3050);
  EXPECT_EQ(store->reward2Text->text, "0 / 5");

  // Pack 3 pays 10000 at the tenth video, taking 3050 to 13050.
  for (int i = 0; i < 9; ++i) Watch(&Store::RewardCoinPack3);
  EXPECT_EQ(store->reward3Text->text, "9 / 10");
  Watch(&Store::RewardCoinPack3);
  EXPECT_EQ(db->GetCoins(), 13050);
  EXPECT_EQ(store->reward3Text->text, "0 / 10");

  // Pack 4 pays 100 for one video and has no progress label.
  Watch(&Store::RewardCoinPack4);
  EXPECT_EQ(db->GetCoins(), 13150);
  // The requests add up as 1 + 5 + 10 + 1, so videos that pay nothing yet are counted too.
  EXPECT_EQ(ads->rewardedAdRequests, 17) << "every pack asks for a video";
}

TEST_F(StoreTest, ARewardWithoutAPackOrAfterAFailedOnePaysOnlyWhatWasAskedLast) {
  store->RewardUser();
  EXPECT_EQ(db->GetCoins(), 0) << "no pack asked for since the menu loaded";
  // Asking for pack 1 replaces the pending pack 3. The one reward that arrives then pays 1000 and
  // leaves pack 3's count at 0, so a failed video earns no progress.
  store->RewardCoinPack3();  // its video failed: nothing arrives
  Watch(&Store::RewardCoinPack1);
  EXPECT_EQ(db->GetCoins(), 1000);
  EXPECT_EQ(store->v3Count, 0);
  store->CloseStore();
  EXPECT_FALSE(store->storePanel->ActiveSelf());
}

// The manager sits on the main panel and reads the stored flags when that panel is shown. Tests
// therefore write preferences first and then call Refresh. A flag changed afterwards has no effect
// on the rows until the next one.
struct AchievementsTest : MenuFixture {
  AchievementsManager* manager = nullptr;
  platform::Object* mainPanel = nullptr;
  platform::Text* menuCoins = nullptr;

  void SetUp() override {
    MenuFixture::SetUp();
    // Inactive until the first Refresh, so the manager isn't shown before its rows exist.
    mainPanel = &Thing("MainPanel", false);
    manager = mainPanel->AddComponent<AchievementsManager>();
    // The badge and the row objects start active, so finding one hidden proves that the refresh
    // hid it.
    manager->notification = &Thing("Badge", true);
    menuCoins = &Label("MenuCoins");
    manager->menuCoinsText = menuCoins;
    // A row's position is also its number in the preference keys, so row 2 goes with
    // AchievementAvailable(2) and AchievementClaimed(2). Reordering the rows would tie them to
    // other achievements.
    for (int i = 0; i <= 6; ++i) {
      Achievements row;
      row.claimButton = &Thing("Claim" + std::to_string(i), true);
      row.claimedImage = &Thing("Claimed" + std::to_string(i), true);
      row.tick = &Thing("Tick" + std::to_string(i), true);
      row.reward = 500;
      manager->achievements.push_back(row);
    }
  }
  // Switching off first matters: activating a panel that is already active wouldn't count as
  // showing it again.
  void Refresh() {
    mainPanel->SetActive(false);
    mainPanel->SetActive(true);
  }
  bool Shown(const platform::Ref<platform::Object>& o) const { return o->ActiveSelf(); }
  void Set(const std::string& key, int value) { engine.Prefs().SetInt(key, value); }
};

TEST_F(AchievementsTest, RowsFollowTheStoredFlagsAndTheBadgeLightsForAClaimableOne) {
  Refresh();
  for (const Achievements& row : manager->achievements) {
    EXPECT_FALSE(Shown(row.claimButton));
    EXPECT_FALSE(Shown(row.tick));
    EXPECT_FALSE(Shown(row.claimedImage));
  }
  EXPECT_FALSE(Shown(manager->notification)) << "a fresh install has nothing to claim";

  // Three rows for three cases: row 2 can be claimed, row 3 holds a value other than 1, and row 4
  // has both flags set. Only row 2 gets a button, and that alone lights the badge.
  Set(PrefKeys::AchievementAvailable(2), 1);
  Set(PrefKeys::AchievementAvailable(3), 2);  // only exactly 1 counts
  Set(PrefKeys::AchievementAvailable(4), 1);
  Set(PrefKeys::AchievementClaimed(4), 1);  // claimed wins over available
  Refresh();
  EXPECT_TRUE(Shown(manager->achievements[2].claimButton));
  EXPECT_FALSE(Shown(manager->achievements[3].claimButton));
  EXPECT_FALSE(Shown(manager->achievements[4].claimButton));
  EXPECT_TRUE(Shown(manager->achievements[4].tick));
  EXPECT_TRUE(Shown(manager->notification));
  EXPECT_FALSE(manager->canNotify) << "the scratch flag is cleared after the refresh";
}

TEST_F(AchievementsTest, AClaimPaysOnceAndTheBadgeWaitsForTheNextRefresh) {
  db->AddCoins(1000);
  Set(PrefKeys::AchievementAvailable(2), 1);
  // A second claimable row shows that a claim hides the badge without looking at the others. The
  // next Refresh finds row 5 and lights it again.
  Set(PrefKeys::AchievementAvailable(5), 1);
  Refresh();
  manager->ClaimAchievement(2);
  // The row's reward of 500 is added to the 1000 already held. The checks below expect the total
  // in the preferences and on the menu label straight away, without a Refresh.
  EXPECT_EQ(db->GetCoins(), 1500);
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::Coins), 1500);
  EXPECT_EQ(menuCoins->text, "1500");
  // A claim sets one flag and clears the other, which is what stops the row from offering its
  // reward after a later refresh.
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::AchievementClaimed(2)), 1);
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::AchievementAvailable(2)), 0);
  EXPECT_FALSE(Shown(manager->achievements[2].claimButton));
  EXPECT_TRUE(Shown(manager->achievements[2].tick));
  EXPECT_TRUE(Shown(manager->achievements[2].claimedImage));
  EXPECT_FALSE(Shown(manager->notification)) << "hidden at once, though row 5 is still claimable";
  Refresh();
  EXPECT_TRUE(Shown(manager->notification));
  EXPECT_FALSE(Shown(manager->achievements[2].claimButton)) << "a claimed row never pays again";
}

// A claim in the daily rewards package reaches two listeners: the main menu pays the prize, and
// the offer remembers the day and shows its button on coin days. The offer's RewardUser then pays
// the same prize again.
struct DailyTest : MenuFixture {
  MainMenu* menu = nullptr;
  platform::DailyRewards* package = nullptr;
  DailyRewardOffer* offer = nullptr;
  RewardedAdsController* ads = nullptr;
  platform::Text* message = nullptr;

  void SetUp() override {
    MenuFixture::SetUp();
    ads = engine.CreateObject("RewardedAdsController").AddComponent<RewardedAdsController>();
    // A fixed clock keeps the stored claim time in ClaimOnDay exactly 25 hours old, whenever the
    // tests run.
    engine.device.wallClock.Set(*platform::ParseUtcTime("2027-01-01T10:00:00Z"), 0.0);
    platform::Object& menuObject = engine.CreateObject("MainMenu");
    menu = menuObject.AddComponent<MainMenu>();
    menu->mainPanel = &Thing("MainPanel", true);
    menu->coinsText = &Label("CoinsText");
    platform::Object& panel = Thing("DailyRewardPanel", true);
    package = panel.AddComponent<platform::DailyRewards>();
    package->prizeTexts = {"5000 Coins",  "10000 Coins", "A Car", "25000 Coins",
                           "30000 Coins", "40000 Coins", "A Car"};
    message = &Label("Message");
    package->rewardMessageText = message;
    offer = panel.AddComponent<DailyRewardOffer>();
    offer->doubleRewardButton = &Thing("WatchVideo");
    offer->menuCoinsText = menu->coinsText;
    Frame();  // Start wires the hooks
  }
  // Makes the given day's prize due and claims it. For day 4 the last reward is stored as 3 and
  // its time as 25 hours ago, so more than a day has passed.
  void ClaimOnDay(int day) {
    engine.Prefs().SetInt(platform::DailyRewards::kLastRewardKey, day - 1);
    engine.Prefs().SetString(platform::DailyRewards::kLastRewardTimeKey,
                             std::to_string(*platform::ParseUtcTime("2027-01-01T10:00:00Z") - 25 * 3600));
    // Before day 1 there is no earlier claim, so the time just written is removed again.
    if (day == 1) engine.Prefs().DeleteKey(platform::DailyRewards::kLastRewardTimeKey);
    package->ClaimDailyReward();
  }
};

TEST_F(DailyTest, ACoinDayPaysThroughTheMenuAndAVideoPaysItAgain) {
  ClaimOnDay(1);
  EXPECT_EQ(db->GetCoins(), 5000);
  EXPECT_EQ(menu->coinsText->text, "5000");
  EXPECT_EQ(offer->tempDay, 1);
  EXPECT_TRUE(offer->doubleRewardButton->ActiveSelf());
  // Sets the stored mark that the coming reward belongs to the daily prize, and asks for one
  // video.
  offer->WatchVideo();
  EXPECT_EQ(engine.Prefs().GetInt(PrefKeys::IsDailyReward), 1);
  EXPECT_EQ(ads->rewardedAdRequests, 1);
  // The bonus is another 5000. The message names the total of both payments, not the bonus alone.
  offer->RewardUser();
  EXPECT_EQ(db->GetCoins(), 10000);
  EXPECT_EQ(message->text, "You Got 10000 Coins");
  EXPECT_FALSE(offer->doubleRewardButton->ActiveSelf());
  // Neither tempDay nor the hidden button stops a second payment, so whoever calls RewardUser has
  // to limit it to one call per video.
  offer->RewardUser();
  EXPECT_EQ(db->GetCoins(), 15000)
      << "the bonus table pays whenever it is reached; the dispatch allows it once";
}

TEST_F(DailyTest, PrizeTableByDay) {
  struct Case {
    int day;
    int32_t coins;
    int vehicle;  // -1: none
    bool offer;
    const char* message;
  };
  // Days 3 and 7 give vehicles 7 and 13, pay no coins and bring no offer. On the coin days the
  // message shows twice the prize: day 2 pays 10000, and its bonus brings that to 20000.
  const Case cases[] = {
      {2, 10000, -1, true, "You Got 20000 Coins"}, {3, 0, 7, false, nullptr},
      {4, 25000, -1, true, "You Got 50000 Coins"}, {5, 30000, -1, true, "You Got 60000 Coins"},
      {6, 40000, -1, true, "You Got 80000 Coins"}, {7, 0, 13, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    // Coins carry over from case to case, so each check compares with the balance before its own
    // claim.
    const int32_t before = db->GetCoins();
    ClaimOnDay(c.day);
    EXPECT_EQ(db->GetCoins() - before, c.coins);
    if (c.vehicle >= 0) {
      EXPECT_EQ(db->GetVehicle(c.vehicle), 1);
    }
    // Running the days in one fixture also tests the switching: the button has to be hidden on day
    // 3 and shown again on day 4.
    EXPECT_EQ(offer->doubleRewardButton->ActiveSelf(), c.offer);
    if (c.message) {
      offer->RewardUser();
      EXPECT_EQ(message->text, c.message);
      EXPECT_EQ(db->GetCoins() - before, 2 * c.coins);
    }
  }
}

TEST_F(DailyTest, NoMenuNoPayAndABonusBeforeAnyClaimPaysNothing) {
  offer->RewardUser();
  EXPECT_EQ(db->GetCoins(), 0) << "tempDay 0 after launch";
  // The package only announces the claim and the menu does the paying, so with the menu inactive
  // the claim adds no coins.
  menu->GetObject().SetActive(false);  // the menu stops listening
  ClaimOnDay(1);
  EXPECT_EQ(db->GetCoins(), 0);
}

// Both rates simulate one second, as 30 or 60 frames. A turn of fixed size per frame would come
// out twice as large at 60 and fail one of the two.
TEST(DailyRewardStuff, TurnsTwentyFiveDegreesASecondAtAnyFrameRate) {
  for (double fps : {30.0, 60.0}) {
    platform::Engine engine;
    platform::Object& a = engine.CreateObject("A");
    platform::Object& b = engine.CreateObject("B");
    auto* stuff = engine.CreateObject("Stuff").AddComponent<DailyRewardStuff>();
    stuff->vehicle1 = &a;
    stuff->vehicle2 = &b;
    for (int i = 0; i < static_cast<int>(fps); ++i) engine.RunFrame(1.0 / fps);
    // The quaternion's angle gives the size of the turn whatever its axis. It measures the whole
    // turn because a new object starts unrotated.
    const float turned = glm::degrees(glm::angle(a.GetTransform().LocalRotation()));
    EXPECT_NEAR(turned, 25.0f, 0.5f) << fps << " fps";
    EXPECT_NEAR(glm::degrees(glm::angle(b.GetTransform().LocalRotation())), 25.0f, 0.5f);
    // Hiding the object that holds the component also hides the vehicle, which isn't its child.
    stuff->GetObject().SetActive(false);
    EXPECT_FALSE(a.ActiveSelf());
  }
}

}  // namespace
