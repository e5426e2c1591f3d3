// The ad networks as local SDKs: fills, latencies, shows, closes and the
// trace, all answered on the networks' thread and heard on the main thread.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ads/AdCallFailed.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ads = platform::ads;

namespace {

constexpr double kFrame = 1.0 / 64.0;  // whole binary fractions: times add up exactly

// An engine with its networks set from a deployment "ads" block; every step
// of every ad is kept as "A interstitial requested".
struct Networks {
  // The trace listener captures this, so a Networks has to stay where it was built. Its steps are
  // never cleared and hold the whole run in order.
  explicit Networks(const char* adsJson, bool closeAfterLength = true) {
    ads::AdNetworkSettings settings = ads::ReadAdNetworkSettings(nlohmann::json::parse(adsJson), "test");
    // Set after parsing, so the argument decides whatever the JSON holds. With true an ad closes
    // by itself once its length is over; with false it waits for a click on its button.
    settings.closeAfterLength = closeAfterLength;
    net().Configure(settings);
    net().SetTraceListener([this](const ads::AdTrace& step) {
      // The placement is added only when there is one: "A interstitial shown @Pause" against "A
      // rewarded closed".
      steps.push_back(std::string(ads::NetworkName(step.network)) + " " + ads::KindName(step.kind) + " " +
                      step.what + (step.placement.empty() ? "" : " @" + step.placement));
    });
  }
  ads::AdNetworks& net() { return ads::AdNetworks::Of(engine); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  // Frames until `step` has been traced, at most `limit`; the number run.
  int FramesUntil(const std::string& step, int limit = 600) {
    // Looks before running a frame, so a step already traced gives 0. The search covers every step
    // since construction, so a step that repeats is found at its first occurrence. Running out of
    // frames gives -1, which no frame count can equal.
    for (int i = 0; i < limit; ++i) {
      for (const std::string& s : steps)
        if (s == step) return i;
      engine.RunFrame(kFrame);
    }
    return -1;
  }

  platform::LogCapture log;
  platform::Engine engine;
  std::vector<std::string> steps;
};

}  // namespace

// Each case gets its own Networks, so the cycle starts from its first entry. With ["fail", "fill"]
// the five loads take fail, fill, fail, fill and fail again: the list wraps round and carries on
// across separate ad objects of the same kind.
TEST(AdFill, AlwaysNeverAndListsCycleOverFinishedLoads) {
  struct Case {
    const char* fill;
    std::vector<bool> loaded;  // the outcome of five loads in a row
  };
  const Case cases[] = {
      {"\"always\"", {true, true, true, true, true}},
      {"\"never\"", {false, false, false, false, false}},
      {"[\"fail\", \"fill\"]", {false, true, false, true, false}},
      {"[\"fill\", \"fill\", \"fail\"]", {true, true, false, true, true}},
  };
  for (const Case& c : cases) {
    Networks n((std::string(R"({"A": {"interstitial": {"fill": )") + c.fill + "}}}").c_str());
    std::vector<bool> outcomes;
    for (int i = 0; i < 5; ++i) {
      auto ad = n.net().A().CreateInterstitial("unit");
      // Counted per load, since the outcome list alone would not tell which load had answered
      // twice or not at all.
      int answers = 0;
      ad->OnAdLoaded = [&] {
        ++answers;
        outcomes.push_back(true);
      };
      ad->OnAdFailedToLoad = [&](const std::string& message) {
        ++answers;
        outcomes.push_back(false);
        EXPECT_EQ(message, "No fill");
      };
      ad->LoadAd({});
      // The answer travels through the networks' thread and is heard in a later frame, so the ad
      // and the captured locals must live through these frames.
      n.Frames(2);
      EXPECT_EQ(answers, 1) << c.fill;
    }
    EXPECT_EQ(outcomes, c.loaded) << c.fill;
  }
}

TEST(AdFill, ALoadAnswersAfterItsLatencyAndAReplacedLoadNeverAnswers) {
  Networks n(R"({"A": {"interstitial": {"fill": ["fail", "fill"], "latency": 0.5}}})");
  auto first = n.net().A().CreateInterstitial("unit");
  int firstAnswers = 0;
  first->OnAdFailedToLoad = [&](const std::string&) { ++firstAnswers; };
  first->LoadAd({});
  // Ten frames are 0.156 s, well short of the 0.5 s latency, so the first load is still pending
  // when it is destroyed.
  n.Frames(10);
  first->Destroy();  // replaced before it answered: it takes no entry of the cycle
  auto second = n.net().A().CreateInterstitial("unit");
  second->LoadAd({});
  EXPECT_FALSE(second->IsLoaded());
  // A fail is expected here because the cycle moves on when a load finishes, not when it starts.
  // Had the destroyed load used up the "fail", this one would fill, the step would never be traced
  // and the result would be -1.
  const int frames = n.FramesUntil("A interstitial failed");
  // Half a second of 64 frames a second after the clock's last reading.
  EXPECT_EQ(frames, 32);
  // By now 42 frames have passed since the first load began, beyond the 32 it needed, so its
  // silence is not just a matter of waiting longer.
  EXPECT_EQ(firstAnswers, 0);
  EXPECT_FALSE(second->IsLoaded()) << "the first finished load takes the cycle's first entry, a fail";
}

// The "raises" setting belongs to one kind of ad. The calls without a placement mean the
// interstitial and throw, while the rewarded placement, absent from the JSON, keeps its default
// behaviour and becomes ready.
TEST(AdFill, RaisingCallsThrowAndTheOtherKindsStillWork) {
  Networks n(R"({"B": {"interstitial": {"raises": true}}})");
  n.net().B().Initialize("game", false);
  // B is never told to load: Initialize starts the fetching, and two frames are enough for the
  // answers to arrive.
  n.Frames(2);
  EXPECT_THROW(n.net().B().IsReady(), ads::AdCallFailed);
  EXPECT_THROW(n.net().B().Show(), ads::AdCallFailed);
  EXPECT_TRUE(n.net().B().IsReady(ads::NetworkB::kRewardedPlacement));
}

TEST(AdShow, AnInterstitialCoversTheScreenUntilItsCloseButton) {
  Networks n(R"({"A": {"interstitial": {"fill": "always"}}})", /*closeAfterLength=*/false);
  auto ad = n.net().A().CreateInterstitial("unit");
  std::vector<std::string> heard;
  ad->OnAdOpening = [&] { heard.push_back("opening"); };
  ad->OnAdClosed = [&] { heard.push_back("closed"); };
  ad->LoadAd({});
  n.Frames(2);
  ASSERT_TRUE(ad->IsLoaded());
  {
    // The scope ends right after Show, yet the closed step further down still carries @Pause. The
    // placement is therefore fixed when the ad is shown and not looked up again at its close.
    ads::AdNetworks::PlacementScope scope(n.net(), "Pause");
    ad->Show();
  }
  ASSERT_NE(n.engine.FindObject("AdOverlay"), nullptr);
  EXPECT_TRUE(n.engine.FindObject("AdOverlay")->SurvivesSceneLoad());
  // 600 frames are 9.375 s of running.
  n.Frames(600);  // nobody closes it: it stays
  EXPECT_TRUE(n.engine.FindObject("CloseAd")->ActiveInHierarchy());
  EXPECT_TRUE(platform::ClickButtonNamed(n.engine, "CloseAd"));
  // The click does not close the ad on the spot. The close has to come back through the networks'
  // thread before OnAdClosed is heard and the overlay is gone.
  n.Frames(3);
  EXPECT_EQ(n.engine.FindObject("AdOverlay"), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"opening", "closed"}));
  EXPECT_EQ(n.steps,
            (std::vector<std::string>{"A interstitial requested", "A interstitial loaded",
                                      "A interstitial shown @Pause", "A interstitial closed @Pause"}));
  EXPECT_FALSE(ad->IsLoaded()) << "an ad shows once";
}

// Both ways out of a rewarded ad must report one close, but only the full countdown may report the
// reward. Two seconds are 128 frames, and the frame counts below are chosen around that mark.
TEST(AdShow, ARewardedAdEarnsAtTheEndOfItsCountdownOrIsSkipped) {
  for (bool skip : {false, true}) {
    Networks n(R"({"A": {"rewarded": {"length": 2.0}}})", /*closeAfterLength=*/false);
    auto ad = n.net().A().CreateRewarded("unit");
    int earned = 0, closed = 0;
    ad->OnUserEarnedReward = [&] { ++earned; };
    ad->OnAdClosed = [&] { ++closed; };
    ad->LoadAd({});
    n.Frames(2);
    ad->Show();
    // 70 frames are about 1.09 s, leaving roughly 0.9 s, which the countdown shows as 1 s.
    n.Frames(70);
    // The button exists from the start but is inactive: FindObject finds it by name all the same.
    EXPECT_FALSE(n.engine.FindObject("CloseAd")->ActiveInHierarchy()) << "no close before the reward";
    EXPECT_EQ(n.engine.FindObject("AdCountdownText")->GetComponent<platform::Text>()->text, "Reward in 1 s");
    if (skip) {
      EXPECT_TRUE(platform::ClickButtonNamed(n.engine, "SkipAd"));
    } else {
      // 70 + 61 = 131 frames, just past the 128 of the countdown. The reward is counted before the
      // click, so it depends on the time watched and not on the close.
      n.Frames(61);
      EXPECT_EQ(earned, 1);
      EXPECT_TRUE(platform::ClickButtonNamed(n.engine, "CloseAd"));
    }
    n.Frames(3);
    EXPECT_EQ(earned, skip ? 0 : 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(n.steps.back(), "A rewarded closed");
    // The reward or the skip has to be traced before the close, so that a listener knows the
    // outcome by the time the ad is gone.
    EXPECT_EQ(n.steps[n.steps.size() - 2], skip ? "A rewarded skipped" : "A rewarded rewarded");
  }
}

TEST(AdShow, HeadlessAdsCloseThemselvesAfterTheirLengthEvenWhilePaused) {
  Networks n(R"({"B": {"interstitial": {"length": 1.0}}})");
  n.net().B().Initialize("game", false);
  n.Frames(2);
  // With game time stopped, an ad that counted its length in scaled time would never end.
  n.engine.time.timeScale = 0.0f;
  std::vector<ads::NetworkB::ShowResult> results;
  n.net().B().Show(ads::NetworkB::kDefaultPlacement,
                   [&](ads::NetworkB::ShowResult r) { results.push_back(r); });
  // 64 frames of play, then one for the close to come back through the networks' thread.
  EXPECT_EQ(n.FramesUntil("B interstitial closed"), 65);
  EXPECT_EQ(results, (std::vector<ads::NetworkB::ShowResult>{ads::NetworkB::ShowResult::Finished}));
  // No call asks for the next ad here; the finished show alone sets off the fetch.
  n.Frames(2);
  EXPECT_TRUE(n.net().B().IsReady()) << "B fetches the next one after a show";
}

// The fetch made by Initialize takes the cycle's "fail", so nothing is ready for the show. The
// "fill" is left for the second fetch.
TEST(AdShow, NetworkBFetchesAFailedPlacementAgainWhenAskedAndFailsAShowWithNothingReady) {
  Networks n(R"({"B": {"interstitial": {"fill": ["fail", "fill"]}}})");
  n.net().B().Initialize("game", false);
  n.Frames(2);
  std::vector<ads::NetworkB::ShowResult> results;
  n.net().B().Show(ads::NetworkB::kDefaultPlacement,
                   [&](ads::NetworkB::ShowResult r) { results.push_back(r); });
  n.Frames(2);
  EXPECT_EQ(results, (std::vector<ads::NetworkB::ShowResult>{ads::NetworkB::ShowResult::Failed}));
  // Still false two frames after the failed show, which is long enough for a fetch to be answered,
  // so Show did not start one. This call returns the present state and starts the fetch as a side
  // effect.
  EXPECT_FALSE(n.net().B().IsReady());  // asks for it again
  n.Frames(2);
  EXPECT_TRUE(n.net().B().IsReady());
}

TEST(AdShow, AShownAdPlaysOnAndIsHeardWhenTheGameDropsItsObject) {
  Networks n(R"({"A": {"interstitial": {"length": 0.5}}})");
  auto ad = n.net().A().CreateInterstitial("unit");
  int closed = 0;
  ad->OnAdClosed = [&] { ++closed; };
  ad->LoadAd({});
  n.Frames(2);
  ad->Show();
  // Destroying an ad that is already on screen does not stop it, unlike destroying one that is
  // still loading. The callback set above has to outlive the game's own pointer to be heard.
  ad->Destroy();
  ad.reset();  // as the adapter does when it loads the next one at once
  // The ad's 0.5 s are 32 frames; the other eight leave room for the close to come back.
  n.Frames(40);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(n.engine.FindObject("AdOverlay"), nullptr);
}

namespace {
// What a run would see of its world: fixed steps taken and a one-second wait.
struct Clockwork : platform::Component {
  int fixedSteps = 0;
  bool waited = false;
  void Start() override {
    // The lambda captures nothing and takes the component as a parameter. A coroutine copies its
    // parameters into its own frame, whereas captures stay in the lambda object, which is gone
    // once this statement ends while the sequence is still waiting.
    StartSequence([](Clockwork* self) -> platform::Sequence {
      co_await platform::Wait(1.0f);
      self->waited = true;
    }(this));
  }
  void FixedUpdate() override { ++fixedSteps; }
};
}  // namespace

// On a phone a full-screen ad takes the screen from the app; ours is drawn in
// the game, so while it is up the game stands as if sent to the background
// (no game time, no physics step, no keys, no sound) and goes on where it
// stopped once it closes. A banner takes nothing.
TEST(AdShow, AFullScreenAdHoldsTheGameStillUntilItClosesAndABannerDoesNot) {
  Networks n(R"({"A": {"interstitial": {"fill": "always"}, "banner": {"latency": 0}}})",
             /*closeAfterLength=*/false);
  auto* clock = n.engine.CreateObject("Run").AddComponent<Clockwork>();
  platform::Input& input = platform::Input::Of(n.engine);
  platform::AudioSystem& audio = platform::AudioSystem::Of(n.engine);
  auto banner = n.net().A().CreateBanner("unit", ads::AdSize::Banner(), ads::AdPosition::Top);
  banner->LoadAd({});
  auto ad = n.net().A().CreateInterstitial("unit");
  ad->LoadAd({});
  // Four frames are 0.0625 s, enough for both loads to answer and for fixed steps to be taken, but
  // far from the end of the one-second wait.
  n.Frames(4);
  ASSERT_NE(banner->Strip(), nullptr);
  ASSERT_TRUE(ad->IsLoaded());
  EXPECT_FALSE(n.engine.ScreenTaken()) << "a banner leaves the game running";
  EXPECT_GT(clock->fixedSteps, 0);

  ad->Show();
  // Pressed while the ad is up and not released in this test. The press must be remembered though
  // it reads as up for now, since it has to count again after the close.
  input.PressKey("W");
  const double gameTime = n.engine.time.time, realTime = n.engine.time.realtimeSinceStartup;
  const int steps = clock->fixedSteps;
  // Two seconds, twice the length of the wait, so a sequence running on real time would have
  // finished by now.
  n.Frames(128);
  EXPECT_TRUE(n.engine.ScreenTaken());
  // Compared exactly, as not even one frame may be added to game time while the screen is taken.
  EXPECT_EQ(n.engine.time.time, gameTime) << "game time stands still";
  EXPECT_EQ(n.engine.time.deltaTime, 0.0f);
  EXPECT_EQ(clock->fixedSteps, steps) << "so does the physics";
  EXPECT_FALSE(clock->waited) << "and every timed sequence";
  EXPECT_GT(n.engine.time.realtimeSinceStartup, realTime + 1.9) << "the ad's own clock runs";
  EXPECT_FALSE(input.GetKey("W"));
  EXPECT_EQ(input.GetAxis("Vertical"), 0.0f) << "a key held over the ad drives nothing";
  EXPECT_EQ(audio.OutputVolume(n.engine), 0.0f) << "the game is silent";

  ASSERT_TRUE(platform::ClickButtonNamed(n.engine, "CloseAd"));
  // The screen comes back only when the close has been heard, a few frames after the click. The
  // loop stops in that very frame, so game time can still be checked for being unchanged.
  for (int i = 0; i < 10 && n.engine.ScreenTaken(); ++i) n.Frames(1);
  EXPECT_FALSE(n.engine.ScreenTaken()) << "given back once the close has been heard";
  EXPECT_EQ(n.engine.time.time, gameTime);
  for (int i = 0; i < 200 && !clock->waited; ++i) n.Frames(1);
  EXPECT_TRUE(clock->waited);
  // The sequence started in the first frame, near time 0, so it should end near 1.0. A wait that
  // began anew after the ad would end near 1.06, outside the tolerance of 0.031.
  EXPECT_NEAR(n.engine.time.time, 1.0, 2 * kFrame) << "the wait went on where it stopped";
  EXPECT_GT(clock->fixedSteps, steps);
  EXPECT_TRUE(input.GetKey("W")) << "a key still held counts again";
  EXPECT_EQ(audio.OutputVolume(n.engine), audio.masterVolume);
}

TEST(AdBanner, ShowsAStripWhereAskedUntilDestroyed) {
  Networks n(R"({"A": {"banner": {"latency": 0.1}}})");
  auto banner = n.net().A().CreateBanner("unit", ads::AdSize::Banner(), ads::AdPosition::Top);
  banner->LoadAd({});
  EXPECT_EQ(banner->Strip(), nullptr);
  // The latency of 0.1 s is 6.4 frames, so the banner is due in the seventh; eight leave one
  // spare.
  n.Frames(8);
  ASSERT_NE(banner->Strip(), nullptr);
  // The strip is a child of the object Strip() returns. The child carries the place and size, the
  // parent the sorting order.
  const auto* rect = banner->Strip()->FindChild("AdBannerStrip")->GetComponent<platform::RectTransform>();
  EXPECT_EQ(rect->anchor, glm::vec2(0.5f, 1.0f));
  EXPECT_EQ(rect->size, glm::vec2(400.0f, 62.5f));
  EXPECT_GT(banner->Strip()->GetComponent<platform::RectTransform>()->sortingOrder, 0);
  banner->Destroy();
  // The object is gone once the frame has ended, not right after Destroy.
  n.Frames(1);
  EXPECT_EQ(n.engine.FindObject("AdBanner"), nullptr);
}

TEST(AdNative, DeliversTheCreativeWithOrWithoutItsImage) {
  for (bool images : {true, false}) {
    // An empty "native" entry leaves images at their default, which is on.
    Networks n(images ? R"({"A": {"native": {}}})" : R"({"A": {"native": {"images": false}}})");
    auto loader = n.net().A().CreateNativeLoader("unit");
    std::shared_ptr<ads::NativeAd> ad;
    // The ad is handed over as a shared pointer, so it can be kept after the callback returns.
    loader->OnNativeAdLoaded = [&](std::shared_ptr<ads::NativeAd> delivered) { ad = delivered; };
    loader->LoadAd({});
    n.Frames(2);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->headline.empty());
    EXPECT_FALSE(ad->callToAction.empty());
    EXPECT_EQ(ad->adChoicesLogo, "ad:choices");
    // Switching images off empties only this list; the texts and the logo above are delivered
    // either way.
    EXPECT_EQ(ad->images.size(), images ? 1u : 0u);
  }
}

// Each bad value is refused by itself: the length of 2 is taken although its two neighbours are
// not, and a wrong B does not stop deviceScale from being read.
TEST(AdSettings, MalformedEntriesAreNamedAndKeepTheirDefaults) {
  platform::LogCapture log;
  const ads::AdNetworkSettings s = ads::ReadAdNetworkSettings(
      nlohmann::json::parse(R"({"A": {"interstitial": {"fill": "sometimes", "latency": -1, "length": 2}},
                                "B": "no", "deviceScale": 0})"),
      "deploy.json");
  const ads::UnitBehaviour& a = s.a.Unit(ads::AdKind::Interstitial);
  // The default fill is a cycle with one entry, so each load is filled.
  EXPECT_EQ(a.fill.cycle, std::vector<bool>{true});
  EXPECT_EQ(a.latency, 0.0);
  EXPECT_EQ(a.length, 2.0);
  EXPECT_EQ(s.deviceScale, 1.0);
  EXPECT_TRUE(log.Contains("deploy.json: ads.A.interstitial.fill"));
  EXPECT_TRUE(log.Contains("deploy.json: ads.A.interstitial.latency"));
  EXPECT_TRUE(log.Contains("deploy.json: ads.B must be an object"));
  EXPECT_TRUE(log.Contains("deploy.json: ads.deviceScale"));
}
