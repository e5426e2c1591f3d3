// The adapters of networks A and C and the rewarded front: their events,
// logs, toasts, retries and the grant a watched video ends in.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/AdConsent.h"
#include "ads/DestroyAdsLoadPannel.h"
#include "ads/NetworkAAdapter.h"
#include "ads/NetworkCAdapter.h"
#include "ads/RewardedAdsController.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/AudioSystem.h"
#include "shell/PrefKeys.h"

using Steps = std::vector<std::string>;
using ShowResult = platform::ads::NetworkB::ShowResult;

namespace {

// Builds the options for a world whose networks follow the given JSON script. With
// closeAfterLength false an ad does not close by itself when its length is over, so a test can
// skip it by a click.
AdsWorld::Options With(const char* ads, bool closeAfterLength = true) {
  AdsWorld::Options o;
  o.ads = ads;
  o.closeAfterLength = closeAfterLength;
  return o;
}

// Counts the grants the reward dispatch would pay.
int& CountGrants(AdsWorld& world) {
  // Static because the handler captures nothing and the caller keeps a reference to the counter.
  // It is shared by all worlds, so each call sets it back to 0. Call it after the world is built,
  // since it needs the controller's instance.
  static int grants;
  grants = 0;
  RewardedAdsController::instance->SetRewardHandler([] { ++grants; });
  (void)world;
  return grants;
}

int Count(const Steps& steps, const std::string& step) {
  return static_cast<int>(std::count(steps.begin(), steps.end(), step));
}

}  // namespace

TEST(NetworkAAdapter, ReadinessWhileLoadingRestartsTheLoad) {
  AdsWorld world(With(R"({"A": {"interstitial": {"latency": 1.0}}})"));
  // A frame is 1/64 s, so 10 frames are about 0.16 s and the load with its latency of 1 s is still
  // under way.
  world.Frames(10);
  // This question is itself the second request. It comes at frame 10 and needs about 64 frames
  // more, so the 70 frames that follow are enough for it to answer.
  EXPECT_FALSE(NetworkAAdapter::instance->IsInterstitialReady());
  world.Frames(70);
  const Steps steps = world.Steps();
  EXPECT_EQ(Count(steps, "A interstitial requested"), 2);
  EXPECT_EQ(Count(steps, "A interstitial loaded"), 1) << "the half-loaded one never answers";
  EXPECT_TRUE(NetworkAAdapter::instance->IsInterstitialReady());
}

TEST(NetworkAAdapter, LogsItsEventsAndReloadsAnInterstitialWhenItCloses) {
  // The fill list is used up load by load: the first one fails, the next one fills. The count of 4
  // at the end also shows that the failure alone caused no new request.
  AdsWorld world(With(R"({"A": {"interstitial": {"fill": ["fail", "fill"], "length": 0.5}}})"));
  world.Frames(2);
  EXPECT_TRUE(world.Logged("INFO HandleInterstitialFailedToLoad event received with message: No fill"));
  NetworkAAdapter::instance->RequestBanner();
  NetworkAAdapter::instance->RequestInterstitial();
  world.Frames(2);
  EXPECT_TRUE(world.Logged("INFO HandleAdLoaded event received."));
  EXPECT_TRUE(world.Logged("INFO HandleInterstitialLoaded event received."));
  NetworkAAdapter::instance->ShowInterstitial();
  // 40 frames are 0.625 s, longer than the ad's 0.5 s, so both its opening and its closing fall
  // within them.
  world.Frames(40);
  EXPECT_TRUE(world.Logged("INFO HandleInterstitialOpened event received"));
  EXPECT_TRUE(world.Logged("INFO HandleInterstitialClosed event received"));
  // The first load, the one asked for, the one right after the show, and the one after the close.
  EXPECT_EQ(Count(world.Steps(), "A interstitial requested"), 4);
}

TEST(NetworkAAdapter, TheAdaptiveBannerWidthIsTheSafeAreaInDensityIndependentUnits) {
  struct Case {
    int screen, safeArea;
    double scale;
    int width;
  };
  // 1080 / 2.625 is 411.4, expected as 411. In the second case the safe area wins over the screen:
  // 2200 / 2.75 = 800, not 2400 / 2.75. A safe area of 0 means none is known, and the screen's
  // width is used.
  for (const Case& c : {Case{1080, 0, 2.625, 411}, Case{2400, 2200, 2.75, 800}, Case{1280, 0, 1.0, 1280}}) {
    AdsWorld world(With(("{\"deviceScale\": " + std::to_string(c.scale) + "}").c_str()));
    // The sizes have to be in place before the first frame, when the adapter starts and works out
    // its width.
    world.engine.device.screenWidth = c.screen;
    world.engine.device.safeAreaWidth = c.safeArea;
    NetworkAAdapter::bannerSize = BannerSize::Adaptive;
    world.Frames(1);  // the adapter starts
    EXPECT_TRUE(world.Logged("INFO requesting width: " + std::to_string(c.width))) << c.screen;
    EXPECT_EQ(NetworkAAdapter::adSize.width, c.width);
  }
}

// Before the policy is accepted the three networks do not start, no
// placement asks and no banner is requested; accepting starts them all.
TEST(AdConsent, TheNetworksWaitForThePolicyToBeAccepted) {
  AdsWorld::Options options;
  options.policyAccepted = false;
  AdsWorld world(options);
  world.Frames(5);
  // Three different ways to reach a network are tried here: a placement, a banner and a rewarded
  // video. None may leave a step behind.
  world.Enable(world.Placement(Adscaller_Kest::AdLocation::MainMenu), 30);
  NetworkAAdapter::instance->RequestBanner();
  RewardedAdsController::instance->ShowRewardedAd();
  world.Frames(30);
  EXPECT_EQ(world.Steps(), Steps{}) << "nothing asked of any network";

  world.engine.Prefs().SetInt(PrefKeys::PrivacyPolicy, 1);
  AdConsent::Of(world.engine).Accepted();
  world.Frames(30);
  for (const char* step :
       {"A interstitial requested", "A rewarded requested", "B rewarded requested", "C rewarded requested"})
    EXPECT_GE(Count(world.Steps(), step), 1) << step;
}

TEST(RewardedFront, AnyNetworkWithAVideoPlaysItAndAFinishedOneGrantsOnce) {
  struct Case {
    const char* ads;
    const char* plays;
  };
  // Each case silences the networks before the one it expects, which pins the order A, B, C. In
  // the first case B and C are not held back and A still plays.
  const Case cases[] = {
      {R"({"A": {"rewarded": {"length": 1}}})", "A rewarded shown"},
      {R"({"A": {"rewarded": {"fill": "never"}}, "B": {"rewarded": {"length": 1}}})", "B rewarded shown"},
      {R"({"A": {"rewarded": {"fill": "never"}}, "B": {"rewarded": {"fill": "never"}}, "C": {"rewarded": {"length": 1}}})",
       "C rewarded shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plays);
    AdsWorld world(With(c.ads));
    int& grants = CountGrants(world);
    // Gives the first loads time to answer, so that the ask finds a video ready.
    world.Frames(3);
    RewardedAdsController::instance->ShowRewardedAd();
    // 80 frames are 1.25 s: the video of 1 s ends and its reward is paid within them.
    world.Frames(80);
    EXPECT_EQ(Count(world.Steps(), c.plays), 1);
    EXPECT_EQ(grants, 1);
    // The first letter of the expected step names the network. Only A and B announce the reward by
    // a toast.
    if (c.plays[0] != 'C')
      EXPECT_EQ(world.Toasts(), Steps{"Reward hase added"});
    else
      EXPECT_TRUE(world.Toasts().empty()) << "network C asks for its next video instead";
  }
}

// Three asks in one frame (three taps on a pack) play one video and pay once:
// the others are refused while it is on the screen, whichever network has one.
TEST(RewardedFront, AsksWhileAnAdIsOnTheScreenAreRefused) {
  AdsWorld world(With(R"({"A": {"rewarded": {"length": 1}}, "B": {"rewarded": {"length": 1}},
                          "C": {"rewarded": {"length": 1}}})"));
  int& grants = CountGrants(world);
  world.Frames(3);
  for (int i = 0; i < 3; ++i) RewardedAdsController::instance->ShowRewardedAd();
  // The fourth ask takes the other entry point. It is refused as well but without a toast, which
  // is why only two refusals are expected below: those of the second and third pass of the loop.
  RewardedAdsController::instance->ShowRewarded();
  world.Frames(80);
  EXPECT_EQ(Count(world.Steps(), "A rewarded shown"), 1);
  EXPECT_EQ(Count(world.Steps(), "B rewarded shown"), 0);
  EXPECT_EQ(Count(world.Steps(), "C rewarded shown"), 0);
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(world.Toasts(), (Steps{"Video ad not available at this time",
                                   "Video ad not available at this time", "Reward hase added"}));

  // Once it has gone the next ask plays again.
  RewardedAdsController::instance->ShowRewardedAd();
  world.Frames(80);
  // The counter runs on from the first video, so 2 means exactly one more grant.
  EXPECT_EQ(grants, 2);
}

TEST(RewardedFront, NothingReadyIsAToastAndShowRewardedAsksOnlyNetworkA) {
  AdsWorld world(With(R"({"A": {"rewarded": {"fill": "never"}}, "B": {"rewarded": {"fill": "never"}},
                          "C": {"rewarded": {"fill": "never"}}})"));
  world.Frames(3);
  RewardedAdsController::instance->ShowRewardedAd();
  EXPECT_EQ(world.Toasts(), Steps{"Video ad not available at this time"});

  // Counted just before the call, so that only the request made by ShowRewarded itself is
  // measured.
  const int requestsBefore = Count(world.Steps(), "A rewarded requested");
  RewardedAdsController::instance->ShowRewarded();
  world.Frames(2);
  // Still the single toast from ShowRewardedAd above.
  EXPECT_EQ(world.Toasts().size(), 1u) << "ShowRewarded shows nothing";
  EXPECT_TRUE(world.Logged("INFO Rewarded ad is not ready yet"));
  EXPECT_EQ(Count(world.Steps(), "A rewarded requested"), requestsBefore + 1);
}

TEST(RewardedFront, NetworkBsResultsAreToldByToastAndOnlyAFinishedOneGrants) {
  struct Case {
    ShowResult result;
    const char* toast;
    const char* logged;
    int grants;
  };
  const Case cases[] = {
      {ShowResult::Finished, "Reward hase added", "INFO The ad was successfully shown.", 1},
      {ShowResult::Skipped, "try again to get reward", "INFO The ad was skipped before reaching the end.", 0},
      {ShowResult::Failed, "The ad failed to load", "ERROR The ad failed to be shown.", 0},
  };
  for (const Case& c : cases) {
    AdsWorld world;
    int& grants = CountGrants(world);
    // The result is handed straight to the controller, so no video has to play and each outcome
    // can be tested alone.
    RewardedAdsController::instance->HandleShowResult(c.result);
    EXPECT_EQ(world.Toasts(), Steps{c.toast});
    EXPECT_TRUE(world.Logged(c.logged));
    EXPECT_EQ(grants, c.grants);
  }
}

TEST(RewardedFront, ASkippedNetworkBVideoGrantsNothing) {
  // A never fills, so the ask falls to B, and its video stays open until the skip button is
  // clicked.
  AdsWorld world(With(R"({"A": {"rewarded": {"fill": "never"}}})", /*closeAfterLength=*/false));
  int& grants = CountGrants(world);
  world.Frames(3);
  RewardedAdsController::instance->ShowRewardedAd();
  world.Frames(10);
  // Stops the test if the button is not there: without a skip the checks below would prove
  // nothing.
  ASSERT_TRUE(world.Clicked("SkipAd"));
  world.Frames(3);
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(world.Toasts(), Steps{"try again to get reward"});
}

TEST(NetworkCAdapter, ARewardApprovalGrantsOnlyWhenWellFormedAndReachable) {
  struct Case {
    const char* name;
    const char* message;
    bool reachable;
    int grants;
  };
  // A message pays only with three fields, a number in the second and the network reachable. Each
  // failing case breaks just one of these, so a wrong grant points to the condition that was
  // missed.
  const Case cases[] = {
      {"well formed", "REWARDAPPROVEDINFO|10|coins", true, 1},
      {"a decimal amount", "REWARDAPPROVEDINFO|2.5|coins", true, 1},
      {"unreachable", "REWARDAPPROVEDINFO|10|coins", false, 0},
      {"two fields", "REWARDAPPROVEDINFO|10", true, 0},
      {"no number", "REWARDAPPROVEDINFO|ten|coins", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld::Options options = With(R"({"C": {"rewarded": {"fill": "never"}}})");
    options.reachable = c.reachable;
    AdsWorld world(options);
    int& grants = CountGrants(world);
    world.Frames(2);
    // Muted beforehand, so that a grant can be seen to bring back full volume and a rejected
    // message to leave the sound alone.
    platform::AudioSystem::Of(world.engine).masterVolume = 0.0f;
    const int loadsBefore = Count(world.Steps(), "C rewarded requested");
    NetworkCAdapter::instance->onNetworkCEventReceived(c.message);
    EXPECT_EQ(grants, c.grants);
    EXPECT_EQ(platform::AudioSystem::Of(world.engine).masterVolume, c.grants ? 1.0f : 0.0f);
    // Here grants, 1 or 0, doubles as the number of new loads: a grant asks for the next video, a
    // rejected message asks for nothing.
    EXPECT_EQ(Count(world.Steps(), "C rewarded requested") - loadsBefore, c.grants);
  }
}

TEST(NetworkCAdapter, FailedLoadsAreRetriedAHundredTimesOutsideTheMenuAndAlwaysInIt) {
  for (const bool inMenu : {false, true}) {
    // A new world for each pass, so both start from a newly built adapter.
    AdsWorld world(With(R"({"C": {"rewarded": {"fill": "never"}}})"));
    if (inMenu) {
      world.engine.LoadScene("home");
      world.Frames(1);
    }
    // Loads made at start-up are left out of the count; only the retries below are measured.
    const int before = Count(world.Steps(), "C rewarded requested");
    // The failures are fed in by hand with no frame between them, so each retry must be requested
    // within the call itself. 150 goes past the limit of 100, which shows where the retries stop
    // outside the menu and that they go on inside it.
    for (int i = 0; i < 150; ++i) NetworkCAdapter::instance->onNetworkCEventReceived("LOADFAILED");
    EXPECT_EQ(Count(world.Steps(), "C rewarded requested") - before, inMenu ? 150 : 100) << inMenu;
  }
}

TEST(NetworkCAdapter, DisplayMutesEverythingAndHidingRestoresFullVolume) {
  AdsWorld world(With(R"({"C": {"interstitial": {"length": 0.5}}})"));
  world.Frames(3);
  // A reference to the engine's own volume, so the checks below see each change without reading it
  // again.
  float& volume = platform::AudioSystem::Of(world.engine).masterVolume;
  volume = 0.4f;  // the player's setting
  platform::ads::AdNetworks::Of(world.engine).C().ShowPreloadedInterstitial();
  world.Frames(2);
  EXPECT_EQ(volume, 0.0f) << "DISPLAYEDINTER";
  // 40 frames are 0.625 s, enough for the 0.5 s ad to hide itself.
  world.Frames(40);
  EXPECT_EQ(volume, 1.0f) << "HIDDENINTER: full volume, not the setting";
  EXPECT_EQ(Count(world.Steps(), "C interstitial requested"), 2) << "the next one preloads when one shows";
}

TEST(AdLoadingPanel, GoesAThirdOfASecondAfterItShowsEvenWhilePaused) {
  AdsWorld world;
  // With game time standing still, only a delay measured in real time can run out.
  world.engine.time.timeScale = 0.0f;
  platform::Object& panel = world.engine.CreateObject("AdLoading");
  panel.AddComponent<DestroyAdsLoadPannel>();
  world.Frames(19);  // 0.297 s
  EXPECT_NE(world.engine.FindObject("AdLoading"), nullptr);
  // Two more frames make 21, or 0.328 s, so the delay has to end between 0.297 s and that.
  world.Frames(2);
  EXPECT_EQ(world.engine.FindObject("AdLoading"), nullptr);
}
