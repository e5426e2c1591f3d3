// The placement scheduler: the connectivity check first, then each kind's
// rule, and the priority sequence of the end of a run over scripted networks
// and remote tables.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/AdsIds_Kest.h"
#include "ads/CheckInternetPing_Kest.h"
#include "ads/NetworkAAdapter.h"
#include "platform/ads/AdNetworks.h"

using Kind = Adscaller_Kest::AdLocation;
using Steps = std::vector<std::string>;

namespace {

// None of the three networks ever has an interstitial to show with this script, so a test can
// compare which ones were asked and in what order.
constexpr const char* kNothingFills =
    R"({"A": {"interstitial": {"fill": "never"}}, "B": {"interstitial": {"fill": "never"}},
        "C": {"interstitial": {"fill": "never"}}})";

AdsWorld::Options With(const char* ads, const char* table = "") {
  AdsWorld::Options o;
  o.ads = ads;
  o.remoteTable = table;
  return o;
}

}  // namespace

// The same placement is enabled twice. The first time raises adsCount to 1 and asks for nothing;
// the second finds it at 1, asks network A and leaves the count alone. Showing an ad is followed
// at once by a request for the next.
TEST(Placements, TheFirstMainMenuShowsNothingAndTheNextAsksNetworkA) {
  AdsWorld world;
  world.Frames(3);  // every network has its first ad
  Adscaller_Kest& menu = world.Placement(Kind::MainMenu);
  world.Enable(menu);
  EXPECT_EQ(AdsIds_Kest::adsCount, 1);
  EXPECT_TRUE(world.AsksOf("MainMenu").empty());
  world.Enable(menu);
  EXPECT_EQ(world.AsksOf("MainMenu"), (Steps{"A interstitial shown", "A interstitial requested"}));
  EXPECT_EQ(AdsIds_Kest::adsCount, 1);
}

// Selection has already raised adsCount to 1, so the first MainMenu of this world behaves like the
// second one in the test above. Nothing fills, so each ask leaves a request and no shown ad.
TEST(Placements, ASelectionFirstLetsTheFollowingMainMenuAskNetworkA) {
  AdsWorld world(With(kNothingFills));
  world.Frames(3);
  world.Enable(world.Placement(Kind::Selection));
  EXPECT_EQ(AdsIds_Kest::adsCount, 1);
  EXPECT_EQ(world.AsksOf("Selection"), (Steps{"A interstitial requested"}));
  world.Enable(world.Placement(Kind::MainMenu));
  EXPECT_EQ(world.AsksOf("MainMenu"), (Steps{"A interstitial requested"}));
  EXPECT_EQ(AdsIds_Kest::adsCount, 1);
}

TEST(Placements, TheSequenceFollowsTheRemoteTable) {
  // A row holds the remote priorities and the network script, then three results: the steps
  // logged, the placement's count afterwards and the number of times B was asked whether it is
  // ready. B's queries are counted apart because an attempt at B that finds no ad leaves nothing
  // in the compared steps.
  struct Case {
    const char* name;
    const char* table;
    const char* ads;
    Steps steps;  // of the GameEnd placement
    int count;
    int bAsked;
  };
  // The count grows by one for each attempt without an ad and is 0 after one shows. Four failures
  // give 4, and a failure at B followed by -1 gives 1. A first priority of 4 leaves it at 0
  // because no attempt is made.
  const Case cases[] = {
      {"defaults, nothing anywhere: A, A (the load restarted), B, C",
       "",
       kNothingFills,
       {"A interstitial requested", "A interstitial requested", "C interstitial requested"},
       4,
       1},
      {"defaults, B ready: the sequence stops at B",
       "",
       R"({"A": {"interstitial": {"fill": "never"}}})",
       {"A interstitial requested", "A interstitial requested", "B interstitial shown"},
       0,
       1},
      {"2, 2, 2, 2 with B never ready: B four times",
       R"({"AdPriority0": 2, "AdPriority1": 2, "AdPriority2": 2, "AdPriority3": 2})",
       kNothingFills,
       {},
       4,
       4},
      {"3 first, C ready: C at once", R"({"AdPriority0": 3})", "{}", {"C interstitial shown"}, 0, 0},
      {"4 first: no attempt at all", R"({"AdPriority0": 4})", "{}", {}, 0, 0},
      {"-1 second: one attempt, then the sequence ends",
       R"({"AdPriority0": 2, "AdPriority1": -1})",
       kNothingFills,
       {},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld world(With(c.ads, c.table));
    world.Frames(3);
    // B may have been asked before the placement is enabled, so only the difference from this
    // value is compared.
    const int bBefore = platform::ads::AdNetworks::Of(world.engine).B().ReadyQueries();
    Adscaller_Kest& end = world.Placement(Kind::GameEnd);
    world.Enable(end, 1);
    Steps steps = world.AsksOf("GameEnd");
    // B asked after a failed load fetches again: a "requested" of its own, not an attempt.
    std::erase(steps, "B interstitial requested");
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(end.count, c.count);
    EXPECT_EQ(platform::ads::AdNetworks::Of(world.engine).B().ReadyQueries() - bBefore, c.bAsked);
    EXPECT_EQ(AdsIds_Kest::adsCount, 1) << "GameEnd counts whatever the table";
  }
}

TEST(Placements, UnreachableInternetStartsNoCheckAndChangesNothing) {
  AdsWorld::Options options;
  options.reachable = false;
  AdsWorld world(options);
  world.Frames(3);
  // The kinds share one world, so a ping started or a count raised by any of them would show in
  // the totals below.
  for (Kind kind : {Kind::MainMenu, Kind::Selection, Kind::Pause, Kind::GameEnd})
    world.Enable(world.Placement(kind));
  EXPECT_EQ(world.PingsStarted(), 0);
  EXPECT_EQ(AdsIds_Kest::adsCount, 0);
  for (const std::string& s : world.Steps()) EXPECT_EQ(s.find('@'), std::string::npos) << s;
  EXPECT_EQ(AdsIds_Kest::AdPriority0, 0) << "the table is the defaults when unreachable";
}

TEST(Placements, AFailedCheckMakesTheNetworkAAttemptWhateverTheKind) {
  AdsWorld::Options options;
  // An echo of 120 ms counts as a failed check. A first MainMenu, which asks for nothing after a
  // good one, then goes straight to network A, and adsCount stays 0 because the kind's own rule is
  // not applied.
  options.pingMs = 120;  // too slow
  AdsWorld world(options);
  world.Frames(3);
  world.Enable(world.Placement(Kind::MainMenu), 70);
  EXPECT_EQ(world.AsksOf("MainMenu"), (Steps{"A interstitial shown", "A interstitial requested"}));
  EXPECT_EQ(AdsIds_Kest::adsCount, 0);
}

TEST(Placements, ASpentSequenceStartsAgainOnlyAfterADirectAttemptShows) {
  // Network A's script is used up one finished load at a time. The first fails at start-up and the
  // second during the sequence, where two requests end as one load because the later restarts the
  // earlier. That leaves "fill" for the request made by hand below.
  AdsWorld world(With(R"({"A": {"interstitial": {"fill": ["fail", "fail", "fill"]}},
                          "B": {"interstitial": {"fill": "never"}}, "C": {"interstitial": {"fill": "never"}}})"));
  world.Frames(3);
  Adscaller_Kest& end = world.Placement(Kind::GameEnd);
  world.Enable(end);
  // The rest of the test needs a spent sequence, here four attempts without an ad, so it stops at
  // once if the count differs.
  ASSERT_EQ(end.count, 4);
  const size_t asked = world.AsksOf("GameEnd").size();
  world.Enable(end);
  EXPECT_EQ(end.count, 4);
  EXPECT_EQ(world.AsksOf("GameEnd").size(), asked) << "a spent sequence makes no attempt";

  NetworkAAdapter::instance->RequestInterstitial();  // the third finished load fills
  world.Frames(2);
  // From now on no echo comes back: after a second, the direct network A attempt.
  CheckInternetPing_Kest::_instance->startPing = [](const std::string& address) {
    return std::make_shared<platform::net::Ping>(address);
  };
  world.Enable(end, 70);
  // The ad shown by the direct attempt takes the count from 4 back to 0, which lets a later
  // GameEnd run its sequence again.
  EXPECT_EQ(end.count, 0);
  const Steps asks = world.AsksOf("GameEnd");
  // Only the last two steps are compared, since the list still holds those of the first sequence.
  EXPECT_EQ(Steps(asks.end() - 2, asks.end()), (Steps{"A interstitial shown", "A interstitial requested"}));
}

TEST(Placements, PauseShowsNetworkCsPreloadedAdWhenBHasNoneAndLeavesAAlone) {
  // Only B is kept from filling, so A and C both hold a loaded ad after the three frames. Pause
  // asks B first, which leaves a request, and then shows the ad C already has.
  AdsWorld world(With(R"({"B": {"interstitial": {"fill": "never"}}})"));
  world.Frames(3);
  world.Enable(world.Placement(Kind::Pause));
  EXPECT_EQ(world.AsksOf("Pause"), (Steps{"B interstitial requested", "C interstitial shown"}));
  EXPECT_TRUE(NetworkAAdapter::interstitial->IsLoaded()) << "network A was not asked";
  EXPECT_EQ(AdsIds_Kest::adsCount, 0);
}

TEST(Placements, PauseWithNeitherBNorCPreloadsCAndAsksA) {
  AdsWorld world(
      With(R"({"B": {"interstitial": {"fill": "never"}}, "C": {"interstitial": {"fill": "never"}}})"));
  world.Frames(3);
  world.Enable(world.Placement(Kind::Pause));
  // The order matters here: B and C are each asked to load again before A is tried. A has no
  // script in this world, so it shows its ad and requests another.
  EXPECT_EQ(world.AsksOf("Pause"), (Steps{"B interstitial requested", "C interstitial requested",
                                          "A interstitial shown", "A interstitial requested"}));
}

TEST(Placements, ARaisingNetworkIsLoggedEndsThePlacementAndRemovesTheLoadingPanel) {
  AdsWorld world(
      With(R"({"A": {"interstitial": {"fill": "never"}}, "B": {"interstitial": {"raises": true}}})"));
  world.Frames(3);
  // The default order is A, A, B, C. Both attempts at A fail and bring the count to 2, then B
  // raises during its ready check, so that attempt is not counted.
  Adscaller_Kest& end = world.Placement(Kind::GameEnd);
  platform::Object& loading = world.engine.CreateObject("Loading", &end.GetTransform());
  // The placement gets a panel of its own to remove, which the test can then check after the
  // error.
  end.AdloadP = &loading;
  world.Enable(end);
  EXPECT_TRUE(world.Logged("ERROR ad network B interstitial: is-ready failed"));
  EXPECT_EQ(end.count, 2) << "ended at B, never reached C";
  EXPECT_FALSE(end.AdloadP);
  EXPECT_EQ(AdsIds_Kest::adsCount, 1);
}

TEST(Placements, TheEndOfARunStillPlacesItsAdWhenTheAnswerComesAfterItsSceneHasGone) {
  AdsWorld world(With(R"({"A": {"interstitial": {"fill": "never"}}})"));
  world.Frames(3);
  // The test keeps the ping that the check starts, so it decides when the answer arrives. The
  // lambda stores it through a reference, so this variable has to outlive the check.
  std::shared_ptr<platform::net::Ping> ping;
  CheckInternetPing_Kest::_instance->startPing = [&ping](const std::string& address) {
    return ping = std::make_shared<platform::net::Ping>(address);
  };
  Adscaller_Kest& end = world.Placement(Kind::GameEnd);  // in the boot scene
  // No frame is run between this line and LoadScene, so the check is still open when the scene is
  // replaced.
  end.GetObject().SetActive(true);
  world.engine.LoadScene("home");  // as Next, Restart and Home do right after
  world.Frames(2);
  ASSERT_EQ(world.engine.FindObject("GameEndPanel"), nullptr) << "the placement went with its scene";
  // An echo of 30 ms passes the check, unlike the 120 ms one above. GameEnd's own sequence
  // therefore runs without its object: A twice, then B, which has an ad, and adsCount rises as
  // usual.
  ping->Answer(30, platform::net::Ping::Method::Icmp);
  world.Frames(2);
  EXPECT_EQ(world.AsksOf("GameEnd"),
            (Steps{"A interstitial requested", "A interstitial requested", "B interstitial shown"}));
  EXPECT_EQ(AdsIds_Kest::adsCount, 1);
}
