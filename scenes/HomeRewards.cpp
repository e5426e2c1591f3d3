// The panels over the main menu that pay coins other than driving: the coin
// store, the achievements with their badge, and the daily prizes.
#include <string>
#include <tuple>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/content/VehicleBuilder.h"
#include "menus/AchievementsManager.h"
#include "menus/DailyPrizes.h"
#include "menus/DailyRewardOffer.h"
#include "menus/DailyRewardStuff.h"
#include "menus/MainMenu.h"
#include "menus/Store.h"
#include "menus/VehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/UiBuilder.h"
#include "shell/LocalizationManager.h"

using platform::Engine;
using platform::Object;
using UiBuilder::Bind;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace HomeScene {

namespace {

// A button that shows or hides a panel, as the scene wires it directly.
std::function<void()> Show(Object& panel, bool shown) {
  // The closure keeps its own copy of the handle and the flag, so the function it returns can sit
  // on a button long after this call has ended.
  platform::Ref<Object> ref = &panel;
  return [ref, shown] { platform::SetActive(ref, shown); };
}

// Finds the card by name: "StorePanel" must have a child called "StorePanel Card". The result is
// dereferenced at once, so pass only a panel that has such a child, and keep the suffix in step
// with the builder that names it.
Object& CardOf(Object& panel) { return *panel.FindChild(panel.Name() + " Card"); }

void CloseButton(Engine& engine, Object& card, const char* operation, std::function<void()> onClick) {
  UiBuilder::CardCloseButton(engine, card, operation, std::move(onClick));
}

// --- coin store ---

struct PackLook {
  // Names the tile's button and starts the names of its children, as in "RewardCoinPack1 Amount".
  const char* operation;
  // Only the figure printed on the tile. The click runs `start`, which takes no amount from here.
  int32_t coins;
  const char* videos;
  // Text key for the video count. Packs 1 and 4 share one key because both show "1 video".
  const char* videosKey;
  // A pointer to a Store method, bound to the panel's own Store component when the tile is made,
  // so one loop can wire four different handlers.
  void (Store::*start)();
};

// Puts the Store component on the panel itself, then fills its fields while laying out the card.
// The component is returned, and the caller gets the panel back from it through GetObject().
Store& BuildStorePanel(Engine& engine, Object& canvas) {
  Object& panel = UiBuilder::Card(engine, canvas, "StorePanel", "Coin Store", Colors::Highlight, {1000, 600});
  UiBuilder::Localize(UiBuilder::CardTitle(panel), "store.title");
  Object& card = CardOf(panel);
  auto* store = panel.AddComponent<Store>();
  store->storePanel = &panel;
  store->coinsText =
      &UiBuilder::CoinPill(engine, &card, "StoreCoins", {Anchors::TopLeft, {150, -60}, {240, 72}});
  // Closing goes through the Store's own method, while the achievements and daily cards are simply
  // hidden with Show. Keep that difference if the close buttons are ever unified.
  CloseButton(engine, card, "CloseStore", Bind(store, &Store::CloseStore));
  UiBuilder::Localize(UiBuilder::Label(engine, &card, "StoreHint", {Anchors::Top, {0, -150}, {900, 40}},
                                       "Watch videos to earn coins", 28.0f, false),
                      "store.hint");
  // The order matters twice: it sets the tiles from left to right, and the index picks the
  // matching entry of `progress` below.
  const PackLook packs[] = {
      {"RewardCoinPack1", Store::kPack1Coins, "1 video", "store.videos1", &Store::RewardCoinPack1},
      {"RewardCoinPack2", Store::kPack2Coins, "5 videos", "store.videos5", &Store::RewardCoinPack2},
      {"RewardCoinPack3", Store::kPack3Coins, "10 videos", "store.videos10", &Store::RewardCoinPack3},
      {"RewardCoinPack4", Store::kPack4Coins, "1 video", "store.videos1", &Store::RewardCoinPack4}};
  // Pointers to the Store's fields, so the loop can fill them by index. The fourth entry is null
  // because that pack has no progress label.
  platform::Ref<platform::Text>* progress[] = {&store->reward1Text, &store->reward2Text, &store->reward3Text,
                                               nullptr};
  for (int i = 0; i < 4; ++i) {
    const PackLook& pack = packs[i];
    // Tiles are 210 wide at a pitch of 230, which leaves gaps of 20. The four centres fall at
    // -345, -115, 115 and 345, so the row is centred on the card.
    const float x = -345.0f + 230.0f * static_cast<float>(i);
    platform::Button& tile =
        UiBuilder::Button(engine, &card, pack.operation, {Anchors::Centre, {x, -40}, {210, 300}}, "",
                          i == 2 ? Colors::Highlight : Colors::Secondary, Bind(store, pack.start));
    Object& o = tile.GetObject();
    const std::string name = pack.operation;
    UiBuilder::Panel(engine, &o, name + " Coin", {Anchors::Centre, {0, 70}, {90, 90}}, Colors::Highlight,
                     "coin");
    UiBuilder::Label(engine, &o, name + " Amount", {Anchors::Centre, {0, -10}, {200, 56}},
                     std::to_string(pack.coins), 44.0f);
    UiBuilder::Localize(UiBuilder::Label(engine, &o, name + " Videos", {Anchors::Centre, {0, -62}, {200, 36}},
                                         std::string("\u25B6 ") + pack.videos, 24.0f, false),
                        pack.videosKey);
    // Writes the new label through the pointer into reward1Text, reward2Text or reward3Text; the
    // null entry for pack 4 skips the label altogether.
    if (progress[i])
      *progress[i] = &UiBuilder::Label(engine, &o, name + " Progress",
                                       {Anchors::Centre, {0, -108}, {200, 40}}, "", 30.0f);
  }
  return *store;
}

// --- achievements ---

AchievementsManager& BuildAchievementsPanel(Engine& engine, Object& canvas, Object& mainPanel,
                                            const std::string& vehicle4) {
  // BuildRewardPanels later looks this panel up by the name "AchievementsPanel" to wire its
  // opening button, so a rename has to be made in both places.
  Object& panel =
      UiBuilder::Card(engine, canvas, "AchievementsPanel", "Achievements", Colors::Highlight, {940, 660});
  UiBuilder::Localize(UiBuilder::CardTitle(panel), "achievements.title");
  Object& card = CardOf(panel);
  CloseButton(engine, card, "CloseAchievements", Show(panel, false));
  // On the main panel, so the rows and the badge are redrawn each time the player comes back to it.
  auto* manager = mainPanel.AddComponent<AchievementsManager>();
  // Row 0 stands for achievement 0, which nothing raises: it has no row on screen.
  manager->achievements.push_back({});
  // The name is empty when there are fewer than five vehicles; the English title then speaks of
  // "the fifth vehicle", and the text key below changes in the same way.
  const std::string buy = vehicle4.empty() ? "Buy the fifth vehicle" : "Buy the " + vehicle4;
  const std::string titles[] = {"Drive for 10 minutes",      buy,
                                "Drive for 20 minutes",      "Open city or port level 5",
                                "Earn 50,000 coins in runs", "Open city or port level 15"};
  // The second names a vehicle of the content: its sentence carries the name.
  const char* titleKeys[] = {"achievements.drive10", "achievements.buy",     "achievements.drive20",
                             "achievements.level5",  "achievements.earn50k", "achievements.level15"};
  // Runs parallel to `titles`, `titleKeys` and `goals`: achievement n reads entry n - 1 of all
  // four. A new achievement needs an entry in each, and a higher loop limit.
  const int32_t rewards[] = {1000, 2000, 2000, 1500, 5000, 3000};
  // Counts from 1 because the blank entry already fills index 0. The n-th push therefore lands at
  // index n, the same number that is bound to ClaimAchievement.
  for (int n = 1; n <= 6; ++n) {
    const std::string id = std::to_string(n);
    // Rows are 66 high at a pitch of 76, so 10 stays free between them. With the further 20 taken
    // off below, row 1 sits at 129 and row 6 at -251, inside the 660 high card.
    const float y = 225.0f - 76.0f * static_cast<float>(n);
    Object& row = UiBuilder::Panel(engine, &card, "Achievement" + id,
                                   {Anchors::Centre, {0, y - 20}, {860, 66}}, {1, 1, 1, 0.06f}, "rounded")
                      .GetObject();
    platform::Text& title =
        UiBuilder::Label(engine, &row, "Achievement" + id + " Title", {{0.0f, 0.5f}, {275, 10}, {510, 36}},
                         titles[n - 1], 28.0f, false);
    // With a known name, the "achievements.buy" sentence gets it as an argument. Without one, row
    // 2 switches to "achievements.buyfifth", which takes no argument.
    if (n == 2 && !vehicle4.empty())
      UiBuilder::Localize(title, titleKeys[n - 1], vehicle4);
    else
      UiBuilder::Localize(title, n == 2 ? "achievements.buyfifth" : titleKeys[n - 1]);
    UiBuilder::Panel(engine, &row, "Achievement" + id + " Coin", {Anchors::Centre, {130, 0}, {40, 40}},
                     Colors::Highlight, "coin");
    UiBuilder::Label(engine, &row, "Achievement" + id + " Reward", {Anchors::Centre, {200, 0}, {100, 50}},
                     std::to_string(rewards[n - 1]), 28.0f);
    // Filled as a local and added to the manager only at the end of the pass, so its handles must
    // be set before the push_back.
    Achievements entry;
    entry.reward = rewards[n - 1];
    // The goal each row counts toward: play time, earnings, an opened level.
    const std::pair<Achievements::Progress, int32_t> goals[] = {
        {Achievements::Progress::PlayMinutes, 10}, {Achievements::Progress::None, 0},
        {Achievements::Progress::PlayMinutes, 20}, {Achievements::Progress::LevelsOpened, 5},
        {Achievements::Progress::Earnings, 50000}, {Achievements::Progress::LevelsOpened, 15}};
    // Unpacks the pair into two fields in one step. Row 5, for example, gets Earnings and 50000;
    // row 2 gets None and 0, as buying a vehicle is not counted toward a number.
    std::tie(entry.progress, entry.goal) = goals[n - 1];
    platform::Text& progress = UiBuilder::Label(engine, &row, "Achievement" + id + " Progress",
                                                {{0.0f, 0.5f}, {275, -17}, {510, 26}}, "", 20.0f, false);
    progress.color = {0.75f, 0.82f, 0.9f, 1.0f};
    entry.progressText = &progress;
    entry.claimButton =
        &UiBuilder::Localize(UiBuilder::Button(engine, &row, "ClaimAchievement" + id,
                                               {{1.0f, 0.5f}, {-85, 0}, {150, 56}}, "Claim", Colors::Primary,
                                               Bind(manager, &AchievementsManager::ClaimAchievement, n)),
                             "common.claim")
             .GetObject();
    // This label and the tick share the right end of the row with the claim button: they span -192
    // to -8 from the edge, the button -160 to -10. They would overlap if shown together, so the
    // entry keeps a separate handle to each.
    entry.claimedImage =
        &UiBuilder::Localize(UiBuilder::Label(engine, &row, "Achievement" + id + " Claimed",
                                              {{1.0f, 0.5f}, {-130, 0}, {124, 50}}, "Claimed", 26.0f),
                             "achievements.claimed")
             .GetObject();
    entry.tick = &UiBuilder::Panel(engine, &row, "Achievement" + id + " Tick",
                                   {{1.0f, 0.5f}, {-30, 0}, {44, 44}}, Colors::White, "tick")
                      .GetObject();
    manager->achievements.push_back(entry);
  }
  return *manager;
}

// --- daily prizes ---

std::string PrizeText(int day, const std::vector<VehicleDef>& vehicles) {
  // Coins are tested first, so a prize with both coins and a vehicle would read as coins. A
  // vehicle index outside the list falls through to the general wording instead of reading past
  // the end.
  const DailyPrizes::Prize prize = DailyPrizes::OfDay(day);
  if (prize.coins > 0) return std::to_string(prize.coins) + " Coins";
  // The test for a negative index has to come before the cast, which would turn -1 into a huge
  // unsigned number.
  if (prize.vehicle >= 0 && static_cast<size_t>(prize.vehicle) < vehicles.size())
    return "the " + vehicles[static_cast<size_t>(prize.vehicle)].name;
  return "a new vehicle";
}

// The two prize vehicles ride with the menu camera, either side of the card,
// so they are in view whichever way the camera has turned.
Object* PrizeModel(Engine& engine, const World& world, const std::vector<VehicleDef>& vehicles, int index,
                   float side) {
  // Returns null when there is no camera or the index is out of range, so a day without a usable
  // vehicle simply has no model beside the card.
  if (!world.camera || index < 0 || static_cast<size_t>(index) >= vehicles.size()) return nullptr;
  Object& holder = engine.CreateObject("DailyPrize" + std::to_string(index), world.camera);
  // The holder carries the offset from the camera: `side` -1 gives x = -5.2 and 1 gives x = 5.2,
  // both 1.3 down and 11 along z.
  holder.GetTransform().SetLocalPositionAndRotation({side * 5.2f, -1.3f, 11.0f}, glm::quat(1, 0, 0, 0));
  Object& model = BuildVehicleModel(engine, vehicles[static_cast<size_t>(index)]);
  model.GetTransform().SetParent(&holder.GetTransform(), false);
  // Set after the parenting, because a local pose is relative to the parent: zero here puts the
  // model exactly on the holder, wherever the builder had left it.
  model.GetTransform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  holder.SetActive(false);
  return &holder;
}

// Three components share this panel: DailyRewards gets the day cells, texts and claim button,
// DailyRewardOffer the doubling button, and DailyRewardStuff the two vehicle models.
Object& BuildDailyPanel(Engine& engine, Object& canvas, MainMenu& menu, const World& world,
                        const std::vector<VehicleDef>& vehicles) {
  Object& panel =
      UiBuilder::Card(engine, canvas, "DailyRewardPanel", "Daily Prizes", Colors::Highlight, {720, 680});
  UiBuilder::Localize(UiBuilder::CardTitle(panel), "daily.title");
  // A lighter backdrop, so the prize vehicles beside the card show.
  if (auto* backdrop = panel.GetComponent<platform::Image>()) backdrop->color.a = 0.3f;
  Object& card = CardOf(panel);
  auto* rewards = panel.AddComponent<platform::DailyRewards>();
  // The package's own captions come from the game's text table.
  rewards->translate = [&engine](std::string_view key) {
    // The engine is captured by reference, so it has to outlive the component that holds this
    // function.
    return LocalizationManager::Translate(engine, key);
  };
  auto* offer = panel.AddComponent<DailyRewardOffer>();
  // Takes what the menu holds at this moment, so the menu's coin text must be set before the
  // reward panels are built.
  offer->menuCoinsText = menu.coinsText;
  CloseButton(engine, card, "CloseDailyRewards", Show(panel, false));
  for (int day = 1; day <= platform::DailyRewards::kCycleDays; ++day) {
    // This list, dayCells and dayTexts grow by one entry per pass, so day d is at index d - 1 in
    // all three.
    rewards->prizeTexts.push_back(PrizeText(day, vehicles));
    const int column = (day - 1) % 4, line = (day - 1) / 4;
    const float x = line == 0 ? -255.0f + 170.0f * static_cast<float>(column)
                              : -170.0f + 170.0f * static_cast<float>(column);
    const std::string id = std::to_string(day);
    platform::Image& cell =
        UiBuilder::Panel(engine, &card, "DailyDay" + id,
                         {Anchors::Centre, {x, 150.0f - 170.0f * static_cast<float>(line)}, {155, 150}},
                         Colors::Secondary, "rounded");
    rewards->dayCells.push_back(&cell);
    // Uses the same coins test as PrizeText, so the icon and the wording agree on what the day
    // pays.
    UiBuilder::Panel(engine, &cell.GetObject(), "DailyDay" + id + " Icon", {Anchors::Top, {0, -40}, {54, 54}},
                     Colors::Highlight, DailyPrizes::OfDay(day).coins > 0 ? "coin" : "gift");
    rewards->dayTexts.push_back(&UiBuilder::Label(engine, &cell.GetObject(), "DailyDay" + id + " Text",
                                                  {Anchors::Centre, {0, -28}, {150, 84}}, "", 20.0f));
  }
  rewards->countdownText =
      &UiBuilder::Label(engine, &card, "DailyCountdown", {Anchors::Bottom, {0, 208}, {640, 40}}, "", 28.0f);
  rewards->rewardMessageText = &UiBuilder::Label(engine, &card, "DailyRewardMessage",
                                                 {Anchors::Bottom, {0, 166}, {640, 40}}, "", 30.0f);
  rewards->rewardMessageText->color = Colors::Highlight;
  platform::DailyRewards* package = rewards;
  rewards->claimButton = &UiBuilder::Localize(
      UiBuilder::Button(engine, &card, "ClaimDailyReward", {Anchors::Bottom, {-150, 95}, {280, 90}}, "Claim",
                        Colors::Primary, Bind(package, &platform::DailyRewards::ClaimDailyReward)),
      "common.claim");
  Object& twice =
      UiBuilder::Localize(UiBuilder::Button(engine, &card, "WatchVideo",
                                            {Anchors::Bottom, {150, 95}, {280, 90}}, "\u25B6 Double it",
                                            Colors::Highlight, Bind(offer, &DailyRewardOffer::WatchVideo)),
                          "daily.double")
          .GetObject();
  // Hidden from the start, next to the claim button; the offer receives the object itself, through
  // which it can be shown.
  twice.SetActive(false);
  offer->doubleRewardButton = &twice;

  auto* stuff = panel.AddComponent<DailyRewardStuff>();
  // Days 3 and 7 are fixed here as the vehicle days, on the left and right of the card. If the
  // prize table moves a vehicle to another day, change these two lines with it.
  stuff->vehicle1 = PrizeModel(engine, world, vehicles, DailyPrizes::OfDay(3).vehicle, -1.0f);
  stuff->vehicle2 = PrizeModel(engine, world, vehicles, DailyPrizes::OfDay(7).vehicle, 1.0f);
  return panel;
}

// A round button on the main panel's bottom row.
platform::Button& MenuRound(Engine& engine, MainMenu& menu, const char* operation, int slot, const char* icon,
                            const char* caption, const char* captionKey, std::function<void()> onClick) {
  // One rectangle serves both the caption and the button, so the two stay lined up when the slot
  // or size changes.
  const UiBuilder::Rect rect{
      Anchors::BottomLeft, {RoundButtonX(slot), 90}, {kRoundButtonSize, kRoundButtonSize}};
  UiBuilder::RoundCaption(engine, menu.mainPanel.Get(), operation, rect, caption, captionKey);
  return UiBuilder::IconButton(engine, menu.mainPanel.Get(), operation, rect, icon, Colors::Secondary,
                               std::move(onClick));
}

}  // namespace

void BuildRewardPanels(Engine& engine, Object& canvas, MainMenu& menu, VehicleSelection& showroom,
                       const World& world, const std::vector<VehicleDef>& vehicles) {
  Store& store = BuildStorePanel(engine, canvas);
  // The menu and the showroom point at the same store panel, so there is one store, whichever of
  // them opens it.
  menu.storePanel = &store.GetObject();
  showroom.storePanel = &store.GetObject();
  const std::string vehicle4 = vehicles.size() > 4 ? vehicles[4].name : "";
  // The main panel is dereferenced here and parents the round buttons below, so the main screens
  // must exist before this function runs.
  AchievementsManager& achievements = BuildAchievementsPanel(engine, canvas, *menu.mainPanel, vehicle4);
  achievements.menuCoinsText = menu.coinsText;
  Object& daily = BuildDailyPanel(engine, canvas, menu, world, vehicles);

  // Slots 4, 5 and 6 put the three buttons at x = 690, 840 and 990, after the four that the main
  // row already has.
  MenuRound(engine, menu, "OpenStore", 4, "coin", "Store", "menu.store", Bind(&menu, &MainMenu::OpenStore));
  // The achievements builder returns its manager, which lives on the main panel, so the card
  // itself has to be found by name, after it was built.
  platform::Button& open = MenuRound(engine, menu, "OpenAchievements", 5, "trophy", "Awards", "menu.awards",
                                     Show(*engine.FindObject("AchievementsPanel"), true));
  // The red badge on the achievements button.
  achievements.notification =
      &UiBuilder::Panel(engine, &open.GetObject(), "AchievementsBadge",
                        {Anchors::TopRight, {-14, -14}, {34, 34}}, Colors::Fail, "circle")
           .GetObject();
  // Hidden at first, so no badge shows before the manager has had a chance to judge the
  // achievements.
  achievements.notification->SetActive(false);
  MenuRound(engine, menu, "OpenDailyRewards", 6, "gift", "Daily", "menu.daily", Show(daily, true));
}

}  // namespace HomeScene
