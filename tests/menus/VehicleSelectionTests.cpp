/*
 * Drives the vehicle showroom through its public calls and checks what the player sees, what is
 * stored and how the view moves. The fixture fills a panel with 17 vehicles whose price, video
 * count, bars and positions follow from their index, so expected numbers can be worked out from
 * the index alone. Tests store a mode, open the panel, step with Next and Previous, and then buy,
 * watch videos or continue. The panel reads ownership from the progress store, so a test that
 * changes the store directly steps away and back or reopens the panel before looking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "MenuFixture.h"
#include "ads/RewardedAdsController.h"
#include "menus/SelectionCamera.h"
#include "menus/VehicleSelection.h"
#include "platform/device/Log.h"
#include "shell/GameEvents.h"
#include "shell/PrefKeys.h"

namespace {

// Indices run to 16, the furthest vehicle that modes 0 and 2 let the player reach.
constexpr int kVehicles = 17;

struct ShowroomTest : MenuFixture {
  VehicleSelection* showroom = nullptr;
  platform::Object* panel = nullptr;
  SelectionCamera* rig = nullptr;
  platform::Object* camera = nullptr;

  // A showroom of 17 vehicles: vehicle i costs 1000 i coins, needs i videos,
  // has bars i/20, and its rig spot and camera offset say its index.
  void SetUp() override {
    MenuFixture::SetUp();
    platform::Object& rigObject = engine.CreateObject("Rig");
    rigObject.GetTransform().SetPosition({0, 0, 50});
    rig = rigObject.AddComponent<SelectionCamera>();
    // A child of the rig: the rig glides in world space while the camera eases in the rig's local
    // space, so the two are checked separately.
    camera = &engine.CreateObject("Camera", &rigObject.GetTransform());
    // Stays inactive while its fields are filled; `Show` is what opens it.
    panel = &Thing("VehicleSelectionPanel");
    showroom = panel->AddComponent<VehicleSelection>();
    showroom->selectButton = &Thing("Continue", true);
    showroom->buyButton = &Thing("BuyVehicle");
    showroom->modeSelectionPanel = &Thing("ModePanel");
    showroom->levelSelectionPanel = &Thing("LevelSelectionPanel");
    showroom->notEnoughCashPanel = &Thing("NotEnoughCashPanel");
    showroom->nextButton = &Thing("Next", true);
    showroom->prevButton = &Thing("Previous", true);
    showroom->watchVideoButton = &Thing("WatchVideo");
    showroom->loadingPanel = &Thing("LoadingPanel");
    showroom->videoCounterText = &Label("VideoCounterText");
    showroom->priceText = &Label("PriceText");
    showroom->coinsText = &Label("CoinsText");
    showroom->raceFillBar = &Bar("Race");
    showroom->brakeFillBar = &Bar("Brake");
    showroom->handlingFillBar = &Bar("Handling");
    // Starting from empty bars makes the first easing step a plain fraction of the target.
    for (auto* bar : {&*showroom->raceFillBar, &*showroom->brakeFillBar, &*showroom->handlingFillBar})
      bar->SetFillAmount(0.0f);
    showroom->selectionCamera = rig;
    showroom->cameraTransform = &camera->GetTransform();
    for (int i = 0; i < kVehicles; ++i) {
      const float f = static_cast<float>(i);
      showroom->prices.push_back(1000 * i);
      showroom->videoCounter.push_back(i);
      showroom->race.push_back(f / 20.0f);
      showroom->brake.push_back(f / 20.0f);
      showroom->handling.push_back(f / 20.0f);
      showroom->targetPos.push_back({f, 0, 0});
      showroom->cameraPos.push_back({0, 1, f});
      platform::Object& model = Thing("Model" + std::to_string(i), i == 0);
      showroom->vehicles.push_back(&model);
    }
  }

  // Does not hide the panel first, so a test that wants it opened afresh has to deactivate it
  // before calling this.
  void Show(int mode) {
    db->SetCurrentMode(mode);
    panel->SetActive(true);
  }
  // The result is used unchecked, so the name must belong to an object that the fixture or the
  // test has created.
  bool Shown(const char* name) { return engine.FindObject(name)->ActiveSelf(); }
  bool ModelShown(int i) { return showroom->vehicles[static_cast<size_t>(i)]->ActiveSelf(); }
};

TEST_F(ShowroomTest, AFreshInstallOpensOnTheFreeVehicleAndOffersTheNext) {
  Show(1);
  EXPECT_EQ(showroom->currentVehicle, 0);
  EXPECT_TRUE(Shown("Continue"));
  EXPECT_FALSE(Shown("BuyVehicle"));
  EXPECT_FALSE(Shown("Previous"));
  EXPECT_TRUE(ModelShown(0));
  showroom->Next();
  EXPECT_FALSE(ModelShown(0));
  EXPECT_TRUE(ModelShown(1));
  EXPECT_FALSE(Shown("Continue"));
  EXPECT_TRUE(Shown("BuyVehicle"));
  EXPECT_TRUE(Shown("WatchVideo"));
  EXPECT_TRUE(Shown("Previous"));
  EXPECT_EQ(showroom->priceText->text, "1000");
  EXPECT_EQ(showroom->videoCounterText->text, "0 / 1");
  EXPECT_EQ(rig->targetPos, glm::vec3(1, 0, 0)) << "the rig glides to the shown vehicle";
}

TEST_F(ShowroomTest, EachModeStopsBrowsingAtItsLastVehicle) {
  struct Case {
    int mode;
    int last;
  };
  // Thirty steps are more than the 17 vehicles, so the loop pushes against the limit. Mode 1 stops
  // at 12 and leaves 13 to 16 to the other modes.
  for (const Case c : {Case{0, 16}, Case{1, 12}, Case{2, 16}}) {
    SCOPED_TRACE(c.mode);
    panel->SetActive(false);
    Show(c.mode);
    for (int i = 0; i < 30; ++i) showroom->Next();
    EXPECT_EQ(showroom->currentVehicle, c.last);
    EXPECT_FALSE(Shown("Next")) << "the forward arrow goes at the end";
  }
  // A mode the menus never store keeps the last limit.
  panel->SetActive(false);
  Show(9);
  EXPECT_EQ(showroom->totalVehicles, 16);
}

TEST_F(ShowroomTest, AShowroomWithFewerVehiclesThanTheModeAllowsStopsAtItsLast) {
  // Only the models are cut to three. Mode 0 would allow index 16, but the last existing model is
  // index 2, and that wins.
  showroom->vehicles.resize(3);
  Show(0);
  for (int i = 0; i < 5; ++i) showroom->Next();
  EXPECT_EQ(showroom->currentVehicle, 2);
  // With no vehicles the limit is 0 and not -1, so it never becomes a negative index.
  EXPECT_EQ(VehicleSelection::BrowseLimit(LevelMode::City, 0, 0), 0);
}

TEST_F(ShowroomTest, PreviousAtTheFirstVehicleOnlyClicks) {
  Show(1);
  // Compared as a difference, so clicks from opening the panel do not matter.
  const int clicks = Played("button_click");
  showroom->Previous();
  EXPECT_EQ(showroom->currentVehicle, 0);
  EXPECT_EQ(Played("button_click"), clicks + 1);
}

TEST_F(ShowroomTest, BuyingTakesThePriceOrShowsTheCashPanel) {
  Show(1);
  showroom->Next();  // vehicle 1, 1000 coins
  // One coin short of the price of 1000: the purchase must be refused with the coins and the
  // vehicle unchanged.
  db->AddCoins(999);
  showroom->BuyVehicle();
  EXPECT_TRUE(Shown("NotEnoughCashPanel"));
  EXPECT_EQ(db->GetCoins(), 999);
  EXPECT_EQ(db->GetVehicle(1), 0);
  showroom->CloseNotEnoughCashPanel();
  EXPECT_FALSE(Shown("NotEnoughCashPanel"));

  db->AddCoins(1);  // exactly the price
  showroom->BuyVehicle();
  EXPECT_EQ(db->GetCoins(), 0);
  EXPECT_EQ(db->GetVehicle(1), 1);
  EXPECT_EQ(showroom->coinsText->text, "0");
  EXPECT_TRUE(Shown("Continue"));
  EXPECT_FALSE(Shown("BuyVehicle"));
  EXPECT_FALSE(Shown("WatchVideo"));
  EXPECT_EQ(Played("purchase"), 1);
  // This was vehicle 1; the purchase achievement belongs to vehicle 4.
  EXPECT_EQ(db->GetGenericInt(PrefKeys::AchievementAvailable(2)), 0);
}

TEST_F(ShowroomTest, OnlyBuyingVehicleFourRaisesItsAchievement) {
  // Far more than the 4000 coins vehicle 4 costs here, so coins cannot be what stops the purchase.
  db->AddCoins(100000);
  Show(0);
  for (int i = 0; i < 4; ++i) showroom->Next();
  showroom->BuyVehicle();
  EXPECT_EQ(db->GetGenericInt(PrefKeys::AchievementAvailable(2)), 1);

  // Claimed already: never raised again; a video unlock never raises it.
  db->SetGenericInt(PrefKeys::AchievementAvailable(2), 0);
  db->SetGenericInt(PrefKeys::AchievementClaimed(2), 1);
  panel->SetActive(false);
  Show(0);
  for (int i = 0; i < 4; ++i) showroom->Next();
  EXPECT_EQ(db->GetGenericInt(PrefKeys::AchievementAvailable(2)), 0);
}

TEST_F(ShowroomTest, EnoughWatchedVideosUnlockWithoutCoins) {
  RewardedAdsController* ads = engine.CreateObject("Ads").AddComponent<RewardedAdsController>();
  db->AddCoins(50);
  Show(1);
  for (int i = 0; i < 3; ++i) showroom->Next();  // needs 3 videos
  // Written behind the open panel's back. The step away and back makes it read the count again and
  // show "2 / 3".
  db->SetGenericInt(PrefKeys::VideoCount(3), 2);
  showroom->Next();
  showroom->Previous();
  EXPECT_EQ(showroom->videoCounterText->text, "2 / 3");
  // Asking for a video only sets the pending flag and requests the ad; the count moves in
  // `RewardUser`.
  showroom->WatchVideo();
  EXPECT_EQ(db->GetGenericInt(PrefKeys::IsVehicleReward), 1);
  EXPECT_EQ(ads->rewardedAdRequests, 1);
  showroom->RewardUser();  // the video was watched to the end
  EXPECT_EQ(db->GetGenericInt(PrefKeys::VideoCount(3)), 3);
  EXPECT_EQ(db->GetVehicle(3), 1);
  // The 50 coins are less than vehicle 3's price, and an unlock by video leaves them alone.
  EXPECT_EQ(db->GetCoins(), 50);
  EXPECT_EQ(showroom->videoCounterText->text, "3 / 3");
  EXPECT_TRUE(Shown("Continue"));
  EXPECT_FALSE(Shown("WatchVideo"));
}

// A count at the top of its range stays there instead of wrapping to a large
// negative one; a count below zero reads as none watched.
TEST_F(ShowroomTest, VideoCountsStayInRange) {
  platform::LogCapture log;
  Show(1);
  for (int i = 0; i < 3; ++i) showroom->Next();
  // Adding one to the largest int would overflow. The count has to stay put and, being well above
  // the 3 needed, still unlock the vehicle.
  db->SetGenericInt(PrefKeys::VideoCount(3), 2147483647);
  showroom->RewardUser();
  EXPECT_EQ(db->GetGenericInt(PrefKeys::VideoCount(3)), 2147483647);
  EXPECT_EQ(db->GetVehicle(3), 1);

  showroom->Next();
  // Read as 0, so the next reward stores 1; adding to the raw value would have stored -6.
  db->SetGenericInt(PrefKeys::VideoCount(4), -7);
  showroom->Previous();
  showroom->Next();
  EXPECT_EQ(showroom->videoCounterText->text, "0 / 4");
  showroom->RewardUser();
  EXPECT_EQ(db->GetGenericInt(PrefKeys::VideoCount(4)), 1);
  EXPECT_TRUE(log.Contains("'Video4Count' = -7"));
}

TEST_F(ShowroomTest, ReopeningStartsAtTheFirstVehicleAndSeesUnlocksFromElsewhere) {
  Show(0);
  showroom->Next();
  showroom->Next();
  // Turned by one radian, as if the player had spun the model, so that hiding the panel has
  // something to undo.
  showroom->vehicles[2]->GetTransform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  panel->SetActive(false);
  EXPECT_FALSE(ModelShown(2));
  EXPECT_NEAR(glm::angle(showroom->vehicles[2]->GetTransform().Rotation()), 0.0f, 1e-5f)
      << "the model is turned back";
  // Stored while the panel is closed, so the Continue button below proves that opening reads
  // ownership again.
  db->SetVehicle(2);  // a daily prize, say
  Show(0);
  EXPECT_EQ(showroom->currentVehicle, 0);
  EXPECT_TRUE(ModelShown(0));
  showroom->Next();
  showroom->Next();
  EXPECT_TRUE(Shown("Continue"));
}

TEST_F(ShowroomTest, BarsAndCameraEaseTowardTheShownVehicle) {
  Show(0);
  // Vehicle 10 has bars of 10/20 = 0.5, so the first frame should fill 5 % of that, 0.025.
  for (int i = 0; i < 10; ++i) showroom->Next();  // bars 0.5, camera offset (0, 1, 10)
  Frame();
  EXPECT_NEAR(showroom->raceFillBar->FillAmount(), 0.5f * 0.05f, 1e-6f) << "5 % of the way per frame";
  // Long enough for the easing to settle. The bars may remain a hair short and are compared with a
  // tolerance, while the camera offset is compared exactly and so has to land on its target.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_NEAR(showroom->handlingFillBar->FillAmount(), 0.5f, 1e-3f);
  EXPECT_EQ(camera->GetTransform().LocalPosition(), glm::vec3(0, 1, 10)) << "stops exactly on it";
  EXPECT_NEAR(rig->GetTransform().Position().x, 10.0f, 1e-3f);
}

// Port mode opens where a port player shops: the first port vehicle owned,
// else the first one to buy; the other modes on the free vehicle.
TEST_F(ShowroomTest, PortModeOpensOnAPortVehicleOwnedOrTheNextToBuy) {
  // Port vehicles are 13 to 16. Owning 14 and 16 opens on 14, the first of them; owning only 3 and
  // 5 counts as owning no port vehicle and opens on 13.
  struct Case {
    std::optional<LevelMode> mode;
    std::vector<int> owned;
    int opens;
  };
  const Case cases[] = {{LevelMode::Port, {}, 13},       {LevelMode::Port, {15}, 15},
                        {LevelMode::Port, {14, 16}, 14}, {LevelMode::Port, {3, 5}, 13},
                        {LevelMode::City, {15}, 0},      {LevelMode::Free, {14}, 0},
                        {std::nullopt, {14}, 0}};
  for (const Case& c : cases) {
    // The rule is tested directly on a list of owned flags, with the free vehicle owned as in a
    // real store; a missing mode behaves like the non-port ones.
    std::vector<bool> owned(kVehicles, false);
    owned[0] = true;
    for (int i : c.owned) owned[static_cast<size_t>(i)] = true;
    EXPECT_EQ(VehicleSelection::OpeningVehicle(c.mode, 16, owned), c.opens)
        << "mode " << (c.mode ? static_cast<int>(*c.mode) : -1);
  }
  // Repeats one case through the panel itself, where ownership comes from the store.
  db->SetVehicle(15);
  Show(2);
  EXPECT_EQ(showroom->currentVehicle, 15);
  EXPECT_TRUE(ModelShown(15));
  EXPECT_FALSE(ModelShown(0));
  EXPECT_TRUE(Shown("Continue"));
  EXPECT_EQ(rig->targetPos, glm::vec3(15, 0, 0)) << "the rig glides to it";
}

// Buy asks once before spending; Yes pays, and the new vehicle has its
// moment: a turn on its plate under a banner, ending where it began.
TEST_F(ShowroomTest, BuyAsksOnceAndAnUnlockIsCelebrated) {
  platform::Object& question = Thing("BuyQuestionPanel");
  // The fixture leaves this panel unset, and there `BuyVehicle` pays at once, as the earlier tests
  // expect. Setting it brings in the question step.
  showroom->buyQuestionPanel = &question;
  showroom->lockIcon = &Thing("VehicleLock");
  showroom->unlockedBanner = &Thing("UnlockedBanner");
  std::vector<std::string> events;
  // The listener holds a reference to the local `events`, so it has to be removed before the test
  // returns.
  const int listener = GameEvents::AddListener(
      [&](std::string_view event, const nlohmann::json&) { events.emplace_back(event); });
  db->AddCoins(2500);
  Show(0);
  showroom->Next();
  showroom->Next();  // vehicle 2, 2000 coins
  EXPECT_TRUE(Shown("VehicleLock"));
  showroom->BuyVehicle();
  EXPECT_TRUE(Shown("BuyQuestionPanel"));
  EXPECT_EQ(db->GetCoins(), 2500) << "asking spends nothing";
  showroom->CancelBuyVehicle();
  EXPECT_FALSE(Shown("BuyQuestionPanel"));
  EXPECT_EQ(db->GetVehicle(2), 0);

  showroom->BuyVehicle();
  // Taken before the purchase is confirmed, as the reference for both how far the model turns and
  // where it comes to rest.
  const glm::quat before = showroom->vehicles[2]->GetTransform().Rotation();
  showroom->ConfirmBuyVehicle();
  // 2500 less one price of 2000 leaves 500. The repeated call must neither charge again nor send a
  // second VehicleUnlocked event.
  showroom->ConfirmBuyVehicle();  // a second tap buys nothing more
  EXPECT_EQ(db->GetCoins(), 500);
  EXPECT_EQ(db->GetVehicle(2), 1);
  EXPECT_FALSE(Shown("BuyQuestionPanel"));
  EXPECT_FALSE(Shown("VehicleLock"));
  EXPECT_TRUE(Shown("UnlockedBanner"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "VehicleUnlocked"), 1);
  // 48 frames are 0.8 seconds. The next 60 bring the total to 108, past the 96 of the whole
  // celebration.
  for (int i = 0; i < 48; ++i) Frame();  // half of the celebration
  // Multiplying by the inverse of the starting rotation leaves just the turn made since, measured
  // in radians.
  EXPECT_GT(glm::angle(showroom->vehicles[2]->GetTransform().Rotation() * glm::inverse(before)), 0.5f)
      << "the car turns on its plate";
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(Shown("UnlockedBanner"));
  EXPECT_NEAR(glm::angle(showroom->vehicles[2]->GetTransform().Rotation() * glm::inverse(before)), 0.0f,
              1e-3f)
      << "and ends where it began";

  // Not affordable: the cash message, no question.
  showroom->Next();  // vehicle 3, 3000 coins
  showroom->BuyVehicle();
  EXPECT_FALSE(Shown("BuyQuestionPanel"));
  EXPECT_TRUE(Shown("NotEnoughCashPanel"));
  GameEvents::RemoveListener(listener);
}

TEST_F(ShowroomTest, ContinueGoesToLevelsInLevelModesAndStraightToARunInFreeMode) {
  // The third entry is the scene a run loads; its empty builder is enough to see that the load
  // happened.
  engine.SetBuildList({{"splash", nullptr}, {"home", nullptr}, {"Velmora", [](platform::Engine&) {}}});
  Show(1);
  showroom->Next();
  // Ownership is stored directly, so the panel is closed and reopened to notice it. Reopening
  // starts at vehicle 0, hence the second `Next`.
  db->SetVehicle(1);
  panel->SetActive(false);
  Show(1);
  showroom->Next();
  showroom->Continue();
  EXPECT_EQ(db->GetCurrentVehicle(), 1);
  EXPECT_TRUE(Shown("LevelSelectionPanel"));
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(engine.PendingSceneLoad());

  // The first Continue has closed the panel, so this opens it afresh on vehicle 0, and that index
  // replaces the stored 1.
  Show(0);
  showroom->Continue();
  EXPECT_EQ(db->GetCurrentVehicle(), 0);
  EXPECT_TRUE(Shown("LoadingPanel"));
  // Continue only requests the load; the scene changes in the frames run after it.
  ASSERT_TRUE(engine.PendingSceneLoad());
  Frame();
  Frame();
  EXPECT_EQ(engine.ActiveScene().name, "Velmora");
}

}  // namespace
