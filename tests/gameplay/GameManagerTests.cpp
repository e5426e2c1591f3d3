// The gameplay controller's run: countdown, timer, pick-ups, hits, pause and
// the ways of leaving the scene.
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "ads/Adscaller_Kest.h"
#include "ads/NetworkAAdapter.h"
#include "gameplay/CarController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"
#include "shell/PrefKeys.h"

using Options = GameplayRun::Options;

namespace {

// Counts how often the ad placement for leaving the scene was activated. It goes through the
// running GameManager, so it must be called before another scene replaces this one.
int Activations(GameplayRun& run) {
  return run.Game().adsCallerEnd->GetComponent<Adscaller_Kest>()->activations;
}

TEST(Countdown, CountsThreeTwoOneGoThenHandsOverToTheTimer) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  EXPECT_EQ(run.Texts("Count"), (std::vector<std::string>{"3", "2", "1", "Go"}));
  EXPECT_DOUBLE_EQ(run.TimeOf("Count", 0), 0.0);
  EXPECT_NEAR(run.TimeOf("Count", 1), 1.0, 1e-9);
  EXPECT_NEAR(run.TimeOf("Count", 2), 2.0, 1e-9);
  EXPECT_NEAR(run.TimeOf("Count", 3), 3.25, 1e-9);
  EXPECT_TRUE(run.Shown(run.Game().gameplayPanel));
  EXPECT_FALSE(run.Game().countText->GetObject().ActiveSelf()) << "hidden a second after Go";
  // One restart of the animation for each of the four texts.
  EXPECT_EQ(run.Game().countText->GetObject().GetComponent<platform::Animator>()->RestartCount(), 4);
  EXPECT_EQ(run.Game().hitCounterText->text, "3 / 3");
  EXPECT_TRUE(run.engine.device.neverSleep);
  EXPECT_EQ(NetworkAAdapter::instance->bannerRequests, 1);
}

// The 92 texts are 1 : 30 at "Go", 1 : 30 again for the first step, then one for each second from
// 90 down to 1. From index 2 on, entry i therefore shows 92 - i seconds: entry 32 shows 60, entry
// 33 shows 59 and entry 83 shows 9. Zero is not shown; the failure comes in its place.
TEST(Timer, ShowsBothFormatsCountsDownAndFailsOneSecondAfterTheLastSecond) {
  Options options;
  options.levels[0].levelTime = 90;
  GameplayRun run(options);
  ASSERT_TRUE(run.RunUntil("MissionFail", 120.0f));

  const std::vector<std::string> timer = run.Texts("Timer");
  ASSERT_EQ(timer.size(), 92u) << "Go, its first step, then 90 down to 1";
  const std::vector<std::string> start(timer.begin(), timer.begin() + 5);
  EXPECT_EQ(start, (std::vector<std::string>{"1 : 30", "1 : 30", "1 : 30", "1 : 29", "1 : 28"}));
  EXPECT_EQ(timer[32], "1 : 00");
  EXPECT_EQ(timer[33], "0 : 59");
  EXPECT_EQ(timer[83], "0 : 09");
  EXPECT_EQ(timer.back(), "0 : 01");
  EXPECT_EQ(run.Texts("MissionFail", "reason"), (std::vector<std::string>{"1"}));
  const double lastWrite = run.TimeOf("Timer", static_cast<int>(timer.size()) - 1);
  EXPECT_NEAR(run.TimeOf("MissionFail"), lastWrite + 1.0, 1e-6);
}

// 245 seconds are 4 minutes and 5 seconds, which the running format pads to "4 : 05" and the first
// format leaves as "4 : 5". From ten seconds up the two agree, as 250 shows.
TEST(Timer, FormatsMinutesWithoutAndSecondsWithLeadingZeros) {
  GameplayRun run(Options{});
  const GameManager& g = run.Game();
  struct Case {
    int seconds;
    const char* running;
    const char* first;
  };
  for (const Case& c :
       {Case{245, "4 : 05", "4 : 5"}, Case{250, "4 : 10", "4 : 10"}, Case{60, "1 : 00", "1 : 0"},
        Case{9, "0 : 09", "0 : 9"}, Case{600, "10 : 00", "10 : 0"}}) {
    EXPECT_EQ(g.TimerTextRunning(c.seconds), c.running);
    EXPECT_EQ(g.TimerTextFirst(c.seconds), c.first);
  }
}

TEST(Timer, FreeModeOffersExtraTimeOnceThenFails) {
  Options options;
  options.mode = 0;
  GameplayRun run(options);
  run.Frames(1);
  EXPECT_EQ(run.Game().timeLeft, 250);
  run.Seconds(5.0f);
  EXPECT_EQ(run.Texts("Timer").front(), "4 : 10");
  // Together with the 5 s above this makes 257 s, enough for the 3.25 s of countdown and the 250 s
  // on the clock, with a few seconds over for the offer to appear.
  run.Seconds(252.0f);
  EXPECT_TRUE(run.Shown(run.Game().watchVideoToAddTimePanel));
  EXPECT_EQ(run.Count("MissionFail"), 0);
  EXPECT_FALSE(run.Game().isGameOver) << "driving goes on while the offer shows";

  run.Click("WatchVideoToAddTime");
  // The click notes which reward is pending, 2 for extra time and 1 for a revival, and
  // RewardUser() acts on that number. It has to be set before the reward is granted.
  EXPECT_EQ(run.Game().currentReward, 2);
  run.Game().RewardUser();  // the video was watched to the end
  EXPECT_FALSE(run.Shown(run.Game().watchVideoToAddTimePanel));
  EXPECT_EQ(run.Game().timeLeft, 60);
  EXPECT_TRUE(run.CloseAd()) << "the video held the game until it closed";
  // The 60 added seconds run out within the 70 allowed. This second expiry fails with the same
  // reason as a timed level instead of making another offer.
  ASSERT_TRUE(run.RunUntil("MissionFail", 70.0f));
  EXPECT_EQ(run.Texts("MissionFail", "reason"), (std::vector<std::string>{"1"}));
}

// The hits are reported straight to the manager, with no collision involved. The game is over at
// once on the third, but the panel is delayed: the checks at 2.9 s and 3.1 s bracket the three
// seconds.
TEST(Hits, TheThirdVehicleHitFailsAndTheFailPanelFollowsThreeSecondsLater) {
  Options options;
  options.beforeStart = [](DatabaseManager& db) { db.AddCoins(1200); };
  GameplayRun run(options);
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  g.VehicleHit();
  EXPECT_EQ(g.hitCounterText->text, "2 / 3");
  g.VehicleHit();
  EXPECT_EQ(g.hitCounterText->text, "1 / 3");
  EXPECT_FALSE(g.isGameOver);
  g.VehicleHit();
  EXPECT_EQ(g.hitCounterText->text, "0 / 3");
  EXPECT_TRUE(g.isGameOver);
  EXPECT_EQ(g.coinsTextGameover->text, "Coins: 1200");
  run.Seconds(2.9f);
  EXPECT_FALSE(run.Shown(g.missionFailPanel));
  run.Seconds(0.2f);
  EXPECT_TRUE(run.Shown(g.missionFailPanel));
  EXPECT_FALSE(g.vehicleObj->ActiveSelf());
  EXPECT_FALSE(g.followCamera->IsEnabled());
}

// A lost life is never silent: each vehicle hit flashes the hits pill, plays
// the crash and jolts the view, which then settles exactly where it was going.
TEST(Hits, EachVehicleHitFlashesThePillSoundsACrashAndShakesTheView) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  // Read before the first hit, since this is the colour that each flash must give back.
  const glm::vec4 own = g.hitsPill->color;
  auto crashes = [&] {
    // Counts over the whole audio record, so the result grows from hit to hit and can be compared
    // with the hit number itself.
    int n = 0;
    for (const auto& e : platform::AudioSystem::Of(run.engine).Record())
      n += e.kind == platform::AudioSystem::Event::Kind::OneShot && e.clip == "crash";
    return n;
  };
  for (int hit = 1; hit <= 2; ++hit) {
    SCOPED_TRACE(hit);
    g.VehicleHit();
    run.Frames(1);
    EXPECT_EQ(g.hitsPill->color, GameManager::kHitFlashColor);
    EXPECT_EQ(crashes(), hit);
    EXPECT_TRUE(g.followCamera->Shaking());
    // Between two blinks the pill shows its own colour, which tells a blink from a steady tint.
    // The next check, a second later, finds the flash and the shake finished.
    run.Seconds(0.15f);
    EXPECT_EQ(g.hitsPill->color, own) << "it blinks";
    run.Seconds(1.0f);
    EXPECT_EQ(g.hitsPill->color, own);
    EXPECT_FALSE(g.followCamera->Shaking());
  }
  // A hit in the middle of a flash starts it over and still ends on the pill's own colour.
  g.VehicleHit();
  // The second hit lands 0.05 s into the first one's flash. A restart that took the colour of that
  // moment for the pill's own would leave the pill stuck on the flash colour. The loop above used
  // two of the three lives, so this also holds for a run that has just ended.
  run.Seconds(0.05f);
  g.VehicleHit();
  run.Seconds(1.0f);
  EXPECT_EQ(g.hitsPill->color, own);
}

// The tremble is laid over the chase and taken off again: a camera shaken
// over a still vehicle ends where an unshaken one does.
TEST(Hits, TheShakeLeavesTheCameraWhereItWouldHaveBeen) {
  // Shake() is called directly, so no life is lost and nothing but the camera is disturbed. The
  // six seconds beforehand let the chase come to rest, which gives a position to compare with.
  GameplayRun run(Options{});
  run.Seconds(6.0f);
  GameManager& g = run.Game();
  const glm::vec3 rest = g.followCamera->GetTransform().Position();
  g.followCamera->Shake(GameManager::kHitShakeMetres, GameManager::kHitShakeSeconds);
  run.Frames(3);
  const float moved = glm::distance(g.followCamera->GetTransform().Position(), rest);
  // The lower bound proves that the view moved at all. The upper one leaves room for an offset on
  // several axes at once: the full amplitude on all three would be about 1.73 times
  // kHitShakeMetres, still under 2.
  EXPECT_GT(moved, 0.01f);
  EXPECT_LT(moved, 2.0f * GameManager::kHitShakeMetres);
  run.Seconds(1.0f);
  EXPECT_LT(glm::distance(g.followCamera->GetTransform().Position(), rest), 1e-3f);
}

// The offer is due two seconds after the hit, bracketed by the checks at 1.9 s and 2.1 s. Taking
// it sets isRevived, and with that set the next hurdle ends the run at once.
TEST(Hits, TheFirstHurdleOffersARevivalAndTheNextOneAfterItFails) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  g.canCollide = false;  // as the vehicle's rules do before reporting
  g.HurdleHit();
  EXPECT_FALSE(run.Shown(g.gameplayPanel));
  run.Seconds(1.9f);
  EXPECT_FALSE(run.Shown(g.watchVideoToRevivePanel));
  run.Seconds(0.2f);
  EXPECT_TRUE(run.Shown(g.watchVideoToRevivePanel));
  EXPECT_FALSE(g.followCamera->IsEnabled());

  // Moved away from the start first; otherwise the check that the revival puts the vehicle back
  // could pass without any move. No checkpoint has been reached, so the last saved point is the
  // start.
  run.Teleport({3, 0.05f, 20});
  run.Click("WatchVideoToRevive");
  EXPECT_EQ(g.currentReward, 1);
  // Called by hand in place of the ad's own report, and before the ad is closed, so the revival is
  // granted while the video still has the screen.
  g.RewardUser();
  EXPECT_TRUE(run.CloseAd()) << "the video held the game until it closed";
  EXPECT_TRUE(g.canCollide);
  EXPECT_TRUE(g.isRevived);
  EXPECT_TRUE(run.Shown(g.gameplayPanel));
  EXPECT_TRUE(g.followCamera->IsEnabled());
  EXPECT_NEAR(glm::distance(g.vehicleTransform->Position(), TestPoints::start), 0.0f, 1e-3f)
      << "back at the last saved point";
  // Still kinematic after the frames that CloseAd ran, so the 0.2 s have not run out behind the
  // video.
  EXPECT_TRUE(g.vehicleRB->IsKinematic());
  run.Seconds(0.25f);
  EXPECT_FALSE(g.vehicleRB->IsKinematic()) << "dynamic again 0.2 s later";

  g.HurdleHit();
  EXPECT_TRUE(g.isGameOver);
}

// The same offer as above, answered with the other button: the panel closes and the run is over
// without a reward.
TEST(Hits, DecliningAnOfferFails) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  run.Game().HurdleHit();
  run.Seconds(2.1f);
  ASSERT_TRUE(run.Click("NoThanks"));
  EXPECT_FALSE(run.Shown(run.Game().watchVideoToRevivePanel));
  EXPECT_TRUE(run.Game().isGameOver);
}

TEST(Pickups, CoinsUseTheAnimationPoolInTurnAndEachHidesOneSecondLater) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  // With two slots the third pick-up wraps round to slot 0 and leaves the counter at 1.
  g.coinAnims.resize(2);
  g.CoinPick();
  run.Seconds(0.3f);
  g.CoinPick();
  run.Seconds(0.3f);
  g.CoinPick();  // slot 0 again
  EXPECT_EQ(g.coinsAnimCounter, 1);
  EXPECT_TRUE(g.coinAnims[0]->ActiveSelf());
  // The picks come at 0, 0.3 and 0.6 s, so this is 1.05 s. Slot 0 was shown again only 0.45 s ago,
  // yet the timer of the first pick hides it, because a later pick does not cancel an earlier
  // hide.
  run.Seconds(0.45f);  // one second after the first pick-up
  EXPECT_FALSE(g.coinAnims[0]->ActiveSelf()) << "the first hide still applies to slot 0";
  // Three coins give 300, so each is worth 100; the gift below adds 1000.
  EXPECT_EQ(run.Store().GetCoins(), 300);
  EXPECT_EQ(g.coinsTextGameplay->text, "300");

  g.GiftPick();
  EXPECT_EQ(run.Store().GetCoins(), 1300);
  EXPECT_EQ(g.coinsPS->PlayCount(), 1);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::Coins), 1300) << "stored at once";
}

TEST(Pause, FreezesTheCountdownAndTheVehicleAndResumesWhereItStood) {
  GameplayRun run(Options{});
  // "2" appeared at 1.0 s and "1" is due at 2.0 s, so the pause falls halfway between them.
  run.Seconds(1.5f);
  GameManager& g = run.Game();
  // Given by hand because the vehicle is not being driven during the countdown. The pause
  // deactivates the vehicle, and this speed has to survive that.
  g.vehicleRB->SetVelocity({0, 0, 3});
  ASSERT_TRUE(run.Click("Pause")) << "the pause button is there during the countdown";
  EXPECT_TRUE(g.isPaused);
  EXPECT_FALSE(run.Shown(g.countdownPanel)) << "not drawn over the pause panel";
  EXPECT_EQ(run.engine.time.timeScale, 0.0f);
  EXPECT_FALSE(g.vehicleObj->ActiveSelf());
  EXPECT_TRUE(run.Shown(g.pausePanel));
  // Frames go on running here, but with timeScale at 0 no game time passes and the countdown gets
  // no further.
  run.Seconds(10.0f);
  EXPECT_EQ(run.Texts("Count").size(), 2u) << "frozen on 2";

  // The result is ignored on purpose: without an ad CloseAd returns false, and that is fine here.
  run.CloseAd();  // the pause panel's own ad, if one came
  run.Click("Resume");
  EXPECT_FALSE(g.isPaused);
  EXPECT_TRUE(g.vehicleObj->ActiveSelf());
  EXPECT_NEAR(g.vehicleRB->Velocity().z, 3.0f, 0.2f);
  // 0.6 s is just more than the half second left, so "1" appears; a countdown that started its
  // second afresh would still be on "2".
  run.Seconds(0.6f);
  EXPECT_EQ(run.Texts("Count").size(), 3u) << "half a second was left before 1";
}

// The current level is the first, so with one level in the list Next has nowhere to go and leads
// home, and with two it reloads the gameplay scene. Only that last row is expected to activate the
// ad placement.
TEST(Leaving, AdPlacementOnlyWhenNotPausedAndNotPastTheLastLevel) {
  struct Case {
    const char* name;
    bool pauseFirst;
    const char* button;
    int levels;
    int expectedActivations;
    const char* expectedScene;
  };
  const Case cases[] = {
      {"home from pause", true, "Home", 1, 0, "home"},
      {"restart from pause", true, "Restart", 1, 0, "Velmora"},
      {"next after the last level", false, "Next", 1, 0, "home"},
      {"next with a level after it", false, "Next", 2, 1, "Velmora"},
  };
  for (const Case& c : cases) {
    Options options;
    options.levels.assign(static_cast<size_t>(c.levels), TestLevel{});
    GameplayRun run(options);
    run.Seconds(5.0f);
    if (c.pauseFirst) run.Click("Pause");
    GameManager& g = run.Game();
    // Compared as a std::string, since == on two char pointers would compare addresses and not the
    // words.
    if (std::string(c.button) == "Next")
      g.Next();
    else
      run.Click(c.button);
    // Read before the next frame, which brings in the new scene and ends this one with its
    // GameManager.
    EXPECT_EQ(Activations(run), c.expectedActivations) << c.name;
    run.Frames(1);
    EXPECT_EQ(run.engine.ActiveScene().name, c.expectedScene) << c.name;
  }
}

// Levels count from 0, so playing level 1 of three stores 2, the last valid index.
TEST(Leaving, NextStoresTheFollowingLevel) {
  Options options;
  options.levels.assign(3, TestLevel{});
  options.level = 1;
  GameplayRun run(options);
  run.Seconds(5.0f);
  run.Game().Next();
  EXPECT_EQ(run.Store().GetCurrentLevel(), 2);
}

// Each row spoils one stored value: a mode past the three, a level too high, a level below zero, a
// vehicle too high. The other values are valid and must be kept, so level 42 in mode 1 still plays
// City. Four countdown texts show that the start went through after the fallback.
TEST(StartUp, StoredChoicesOutsideTheListsPlayTheFirstEntryInstead) {
  struct Case {
    int mode, level, vehicle;
    const char* logged;
    LevelMode expectedMode;
  };
  for (const Case& c :
       {Case{7, 0, 0, "stored mode 7", LevelMode::Free}, Case{1, 42, 0, "stored level 42", LevelMode::City},
        Case{2, -1, 0, "stored level -1", LevelMode::Port},
        Case{1, 0, 9, "stored vehicle 9", LevelMode::City}}) {
    Options options;
    options.mode = c.mode;
    options.level = c.level;
    options.vehicle = c.vehicle;
    GameplayRun run(options);
    run.Seconds(5.0f);
    EXPECT_TRUE(run.Logged(c.logged)) << c.logged;
    EXPECT_EQ(run.Game().currentMode, c.expectedMode);
    EXPECT_TRUE(run.Game().vehicleObj) << c.logged;
    EXPECT_EQ(run.Texts("Count").size(), 4u) << "the run goes on: " << c.logged;
  }
}

// The 0 and 2 are the moverPartMin and moverPartMax of the fixture's test vehicle, so changing
// them there changes what is expected here.
TEST(StartUp, LiftSliderSpansTheMoverRange) {
  GameplayRun run(Options{});
  run.Frames(1);
  GameManager& g = run.Game();
  EXPECT_EQ(g.moveSlider->minValue, 0.0f);
  EXPECT_EQ(g.moveSlider->maxValue, 2.0f);
  EXPECT_EQ(g.moveSlider->Value(), 0.0f);
  EXPECT_FLOAT_EQ(g.moveSpeed, 1.0f);
}

}  // namespace
