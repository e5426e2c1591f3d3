// How runs end and pay: unlocks, the reward count-up, play statistics and
// achievements, the double reward and free-mode destinations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "GameplayFixture.h"
#include "ads/Adscaller_Kest.h"
#include "ads/Data_Kest.h"
#include "ads/RewardedAdsController.h"
#include "gameplay/LevelInfo.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/FollowCamera.h"
#include "shell/PrefKeys.h"
#include "shell/SoundManager.h"

using Options = GameplayRun::Options;

namespace {

// Completes the level straight away and lets every end sequence finish.
void CompleteAndCount(GameplayRun& run) {
  // Five seconds of play come before the completion. The 12 seconds after it cover the end shot,
  // the panel four seconds in, the stars and both count-ups, so callers read final texts and a
  // settled store.
  run.Seconds(5.0f);
  run.Game().MissionComplete();
  run.Seconds(12.0f);
}

// The stored unlock goes up by one when the finished level is at or above it, and stops at 24 for
// mode 1 and 39 for mode 2. Finishing level 3 with 6 stored leaves 6, while finishing level 7 with
// 2 stored gives 3, not 8.
TEST(MissionComplete, RaisesTheUnlockOnlyForTheHighestOpenLevel) {
  struct Case {
    int mode, level, unlockedBefore, expected;
  };
  const Case cases[] = {
      {1, 5, 5, 6},    {1, 3, 6, 6},    {1, 24, 24, 24}, {1, 23, 23, 24}, {2, 0, 0, 1},
      {2, 38, 38, 39}, {2, 39, 39, 39}, {2, 7, 2, 3},  // a level past the stored value still raises it by one
  };
  for (const Case& c : cases) {
    Options options;
    options.mode = c.mode;
    options.level = c.level;
    // Level indexes start at 0, so playing level 5 needs six entries in the list.
    options.levels.assign(static_cast<size_t>(c.level + 1), TestLevel{});
    // The case is captured by value, so the stored callback doesn't depend on the loop's
    // reference.
    options.beforeStart = [c](DatabaseManager& db) {
      if (c.mode == 1)
        db.SetCityLevelsUnlocked(c.unlockedBefore);
      else
        db.SetPortLevelsUnlocked(c.unlockedBefore);
    };
    GameplayRun run(options);
    run.Seconds(5.0f);
    // No time passes between this call and the read below, so the new unlock has to be stored by
    // the call itself and not by a later end sequence.
    run.Game().MissionComplete();
    const int after = c.mode == 1 ? run.Store().GetCityLevelsUnlocked() : run.Store().GetPortLevelsUnlocked();
    EXPECT_EQ(after, c.expected) << "mode " << c.mode << " level " << c.level << " unlocked "
                                 << c.unlockedBefore;
  }
}

// Both labels climb in steps of a fiftieth of their final value, rounded down, or of 1 when the
// value is below 50. For 1234 the step is 24: fifty steps reach 1200 and one more text shows the
// exact 1234, which makes 51.
TEST(MissionComplete, CountsTheRewardAndTheTotalUp) {
  struct Case {
    int reward;
    int balanceBefore;
    std::vector<int> rewardSteps;  // the first few shown values
    int rewardTextCount;           // the steps, plus the exact value when they fall short of it
    int firstTotalShown;
    int totalStepCount;
  };
  const Case cases[] = {
      {30, 0, {1, 2, 3}, 30, 1, 30},        // total 30: also below 50
      {1234, 0, {24, 48, 72}, 51, 24, 50},  // 50 x 24 = 1200, then 1234
      {0, 0, {}, 1, 0, 0},
      {500, 9500, {10, 20, 30}, 50, 200, 50},  // total 10000 counts in steps of 200
      {19, 30, {1, 2}, 19, 1, 49},             // total 49 counts 1 to 49
  };
  for (const Case& c : cases) {
    Options options;
    options.levels[0].reward = c.reward;
    options.beforeStart = [c](DatabaseManager& db) { db.AddCoins(c.balanceBefore); };
    GameplayRun run(options);
    std::vector<std::string> rewardTexts, totalTexts;
    run.Seconds(5.0f);
    run.Game().MissionComplete();
    // Watch the two labels change frame by frame.
    for (int i = 0; i < 60 * 12; ++i) {
      // Stepping a single frame at a time lets each intermediate text be seen; a longer stride
      // would skip steps and spoil the counts below.
      run.Frames(1);
      const std::string& r = run.Game().levelCompleteRewardText->text;
      const std::string& t = run.Game().coinsTextGameComplete->text;
      // An empty label means the count has not begun, and a text equal to the last one recorded is
      // the same step still on show. What remains is the sequence of distinct values.
      if (!r.empty() && (rewardTexts.empty() || rewardTexts.back() != r)) rewardTexts.push_back(r);
      if (!t.empty() && (totalTexts.empty() || totalTexts.back() != t)) totalTexts.push_back(t);
    }
    const int total = c.reward + c.balanceBefore;
    ASSERT_FALSE(rewardTexts.empty()) << c.reward;
    EXPECT_EQ(rewardTexts.back(), "Level Complete Reward: " + std::to_string(c.reward));
    EXPECT_EQ(static_cast<int>(rewardTexts.size()), c.rewardTextCount) << c.reward;
    for (size_t i = 0; i < c.rewardSteps.size(); ++i)
      EXPECT_EQ(rewardTexts[i], "Level Complete Reward: " + std::to_string(c.rewardSteps[i]));
    EXPECT_EQ(totalTexts.back(), "Total Coins: " + std::to_string(total));
    EXPECT_EQ(totalTexts.front(), "Total Coins: " + std::to_string(c.firstTotalShown));
    // This is an upper bound, with one extra for the closing exact value. A total of 1234 may show
    // 50 steps and then 1234, so 51 texts at most.
    EXPECT_LE(static_cast<int>(totalTexts.size()), c.totalStepCount + 1);
    EXPECT_EQ(run.Store().GetCoins(), total);
    // The balance is read through its getter and under its raw key, so a value held in one place
    // but not the other would show up.
    EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::Coins), total);
  }
}

// Near the top of the 32-bit range the balance stops at 2147483647: it never
// turns negative, and neither the count-up nor the statistics overflow on the way.
TEST(MissionComplete, ABalanceNearTheLimitStopsThereThroughTheWholeEnd) {
  struct Case {
    const char* what;
    int reward;
    int balanceBefore;
    int pickedCoins;
  };
  const Case cases[] = {
      {"a reward that would pass the limit", 1000, INT32_MAX - 10, 0},
      {"the largest reward on the largest balance", INT32_MAX, INT32_MAX, 0},
      {"coins picked on the way past the limit", 500, INT32_MAX - 150, 3},
      {"a large reward after a large debt", INT32_MAX, -2000000000, 0},
  };
  for (const Case& c : cases) {
    Options options;
    options.levels[0].reward = c.reward;
    options.beforeStart = [c](DatabaseManager& db) {
      // AddCoins builds a positive balance and SubtractCoins a debt. The debt case passes
      // 2000000000 to the subtraction, which leaves the balance at -2000000000.
      if (c.balanceBefore > 0)
        db.AddCoins(c.balanceBefore);
      else
        db.SubtractCoins(-c.balanceBefore);
      // Five below the limit, the earnings are pushed past it by the reward of every case, so the
      // statistic has to stop at the limit too.
      db.SetGenericInt(PrefKeys::GameEarnings, INT32_MAX - 5);
    };
    GameplayRun run(options);
    run.Seconds(5.0f);
    for (int i = 0; i < c.pickedCoins; ++i) run.Game().CoinPick();
    CompleteAndCount(run);
    // The sum is done in 64 bits because it can exceed an int. With three coins it is 2147483497 +
    // 300 + 500 = 2147484297, which the next line cuts to 2147483647. The debt case gives
    // 147483647 and is not cut.
    const int64_t exact = int64_t{c.balanceBefore} + 100 * c.pickedCoins + c.reward;
    const int expected = static_cast<int>(std::min<int64_t>(exact, INT32_MAX));
    EXPECT_EQ(run.Store().GetCoins(), expected) << c.what;
    EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::Coins), expected) << c.what;
    EXPECT_EQ(run.Game().coinsTextGameComplete->text, "Total Coins: " + std::to_string(expected)) << c.what;
    EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::GameEarnings), INT32_MAX) << c.what;

    // The doubled reward is shown and paid the same way.
    ASSERT_TRUE(run.Click("DoubleReward")) << c.what;
    // Calling RewardUser directly delivers the payout without playing a video to its end.
    run.Game().RewardUser();
    const int64_t doubled = int64_t{c.reward} * 2;
    EXPECT_EQ(run.Game().levelCompleteRewardText->text,
              "Level Complete Reward: " + std::to_string(std::min<int64_t>(doubled, INT32_MAX)))
        << c.what;
    // The second payment is added to the uncut sum and cut once. As the rewards are not negative,
    // this gives the same result as cutting after each payment. After the debt it is 147483647 +
    // 2147483647, which again ends at the limit.
    EXPECT_EQ(run.Store().GetCoins(), static_cast<int>(std::min<int64_t>(exact + c.reward, INT32_MAX)))
        << c.what;
  }
}

// The waits add up, so the checks fall at about 1.05, 2.05, 3.05 and 4.05 seconds after
// completion. The odd 0.05 keeps them clear of the exact second at which a step happens.
TEST(MissionComplete, TheEndShotAndPanelsFollowTheirSchedule) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  SoundManager& sound = *SoundManager::instance;
  // The volume is read before the end begins, because completion halves it and the last check
  // expects this value back.
  const float music = sound.bgAudioSource->volume;
  g.MissionComplete();
  EXPECT_FLOAT_EQ(sound.bgAudioSource->volume, music * 0.5f);
  EXPECT_TRUE(g.vehicleRB->IsKinematic());
  EXPECT_TRUE(g.levelInfo->endParticles->ActiveSelf());
  run.Seconds(1.05f);
  EXPECT_FALSE(run.Shown(g.gameplayPanel));
  EXPECT_FALSE(g.followCamera->IsEnabled());
  // The camera hangs from the mount at the end position, so moving the mount carries the camera
  // with it. That is why the circling is measured on the mount.
  EXPECT_EQ(g.followCamera->GetTransform().Parent(), &g.levelInfo->cameraEndPos->GetTransform());
  const glm::vec3 mountBefore = g.levelInfo->cameraEndPos->GetTransform().Position();
  run.Seconds(1.0f);
  EXPECT_GT(glm::distance(mountBefore, g.levelInfo->cameraEndPos->GetTransform().Position()), 0.1f)
      << "the mount circles the vehicle";
  run.Seconds(1.0f);
  EXPECT_FALSE(run.Shown(g.missionCompletePanel));
  run.Seconds(1.0f);
  EXPECT_TRUE(run.Shown(g.missionCompletePanel)) << "four seconds after completion";
  EXPECT_FALSE(g.vehicleObj->ActiveSelf());
  EXPECT_FLOAT_EQ(sound.bgAudioSource->volume, music);
  // Repeated end calls change nothing.
  g.MissionComplete();
  // A failure after a completion has to be ignored as well, otherwise one run would log both
  // outcomes.
  g.MissionFail(1);
  EXPECT_EQ(run.Count("MissionComplete"), 1);
  EXPECT_EQ(run.Count("MissionFail"), 0);
}

// Three coins at 100 each and twice the reward of 700 give 300 + 1400 = 1700. Once achievement 5
// is claimed the statistic is no longer kept, and it stays at 0 even though the run paid.
TEST(Statistics, EarningsCountTheLevelRewardTwice) {
  for (bool claimed : {false, true}) {
    Options options;
    options.levels[0].reward = 700;
    options.beforeStart = [claimed](DatabaseManager& db) {
      db.SetGenericInt(PrefKeys::AchievementClaimed(5), claimed ? 1 : 0);
    };
    GameplayRun run(options);
    run.Seconds(5.0f);
    for (int i = 0; i < 3; ++i) run.Game().CoinPick();
    CompleteAndCount(run);
    EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::GameEarnings), claimed ? 0 : 300 + 2 * 700);
  }
}

TEST(Statistics, EarningsReachingTheGoalMakeTheAchievementClaimable) {
  Options options;
  options.levels[0].reward = 1000;
  // With no coins picked, the reward counted twice adds 2000, so 48000 lands exactly on 50000.
  // Reaching that figure is enough; it need not be passed.
  options.beforeStart = [](DatabaseManager& db) { db.SetGenericInt(PrefKeys::GameEarnings, 48000); };
  GameplayRun run(options);
  CompleteAndCount(run);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::GameEarnings), 50000);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::AchievementAvailable(5)), 1);
}

TEST(Statistics, PlayTimeIsCountedAtTheEndAndAgainWhenLeaving) {
  Options options;
  // The level must last longer than the 700 seconds played, or the clock would end the run before
  // the explicit failure does.
  options.levels[0].levelTime = 2000;
  GameplayRun run(options);
  run.Seconds(700.0f);
  run.Game().MissionFail(2);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::GameTime), 700);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::AchievementAvailable(1)), 1);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::AchievementAvailable(3)), 0);
  run.Seconds(20.0f);
  run.Click("Home");
  run.Frames(1);
  // Leaving adds the whole run again, not just the time since the failure: 700 + 720 = 1420.
  // Achievement 3 is still closed at 700 and open at 1420.
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::GameTime), 1420);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::AchievementAvailable(3)), 1);
}

// The stored 5000 seconds are plenty for both play-time achievements, as 1420 already opens the
// third. So the claimed mark alone is what holds the first one back.
TEST(Statistics, ClaimedAchievementsAreNotOfferedAgain) {
  Options options;
  options.beforeStart = [](DatabaseManager& db) {
    db.SetGenericInt(PrefKeys::GameTime, 5000);
    db.SetGenericInt(PrefKeys::AchievementClaimed(1), 1);
  };
  GameplayRun run(options);
  run.Seconds(5.0f);
  run.Game().MissionFail(2);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::AchievementAvailable(1)), 0);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::AchievementAvailable(3)), 1);
}

// The fail panel says what ended the run, whichever way it ended, and the
// revive offer says what happened.
TEST(MissionFail, TheFailPanelSaysWhatEndedTheRun) {
  struct Case {
    const char* what;
    int mode;
    // Each case ends the run in its own way, and the shared checks after the call look at the
    // reason and the panel.
    std::function<void(GameplayRun&)> fail;
    const char* reason;  // the event's number
    const char* says;
  };
  // The hurdle leads to a revive offer first, which is up within 2.1 seconds, and the run fails
  // when the offer is declined. A failed ASSERT in here leaves just this lambda, so the checks in
  // the loop still run.
  auto declineRevive = [](GameplayRun& run) {
    run.Game().canCollide = false;
    run.Game().HurdleHit();
    run.Seconds(2.1f);
    const platform::Object* said = run.Find("WatchVideoToRevivePanelReason");
    ASSERT_TRUE(said && said->ActiveInHierarchy());
    EXPECT_EQ(said->GetComponent<platform::Text>()->text, "You hit a barrier");
    ASSERT_TRUE(run.Click("NoThanks"));
  };
  const Case cases[] = {
      {"the clock", 1, [](GameplayRun& run) { run.Seconds(92.0f); }, "1", "Time ran out"},
      {"three hits", 1,
       [](GameplayRun& run) {
         for (int i = 0; i < 3; ++i) run.Game().VehicleHit();
       },
       "4", "Too many hits"},
      {"a hurdle, revive declined", 1, declineRevive, "5", "You hit a barrier"},
      {"a hurdle after the revive", 1,
       [](GameplayRun& run) {
         // With the revive already used no second offer is made, so the hit fails the run
         // directly. The reason is then 3 instead of 5, while the player reads the same words.
         run.Game().isRevived = true;
         run.Game().HurdleHit();
       },
       "3", "You hit a barrier"},
      {"the water", 1, [](GameplayRun& run) { run.Teleport(TestPoints::water - glm::vec3(0, 0.45f, 0)); },
       "2", "You drove into the water"},
      {"free mode's extra time declined", 0,
       [](GameplayRun& run) {
         // Together with the five seconds already played this outlasts free mode's clock, which
         // opens an offer of more time instead of failing at once.
         run.Seconds(252.0f);
         ASSERT_TRUE(run.Shown(run.Game().watchVideoToAddTimePanel));
         EXPECT_EQ(run.Find("WatchVideoToAddTimePanelReason")->GetComponent<platform::Text>()->text,
                   "Time ran out");
         ASSERT_TRUE(run.Click("NoThanks"));
       },
       "6", "Time ran out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.mode = c.mode;
    // Every case gets the water, though just the one that teleports into it needs it.
    options.levels[0].water = true;
    GameplayRun run(options);
    run.Seconds(5.0f);
    c.fail(run);
    // The failure may already have happened inside the case's own function, as with the clock, or
    // may follow within the next two seconds.
    ASSERT_TRUE(run.RunUntil("MissionFail", 2.0f));
    // Comparing with a list of one also proves that the run failed exactly once.
    EXPECT_EQ(run.Texts("MissionFail", "reason"), (std::vector<std::string>{c.reason}));
    // The panel comes up about three seconds after the failure, so the wait goes just past that.
    run.Seconds(3.1f);
    ASSERT_TRUE(run.Shown(run.Game().missionFailPanel));
    const platform::Object* said = run.Find("FailReasonText");
    ASSERT_TRUE(said && said->ActiveInHierarchy());
    EXPECT_EQ(said->GetComponent<platform::Text>()->text, c.says);
  }
}

TEST(Offers, TheDoubleRewardPaysOnceAndHidesItsButton) {
  Options options;
  options.levels[0].reward = 400;
  GameplayRun run(options);
  CompleteAndCount(run);
  ASSERT_TRUE(run.Click("DoubleReward"));
  EXPECT_EQ(run.Game().currentReward, 0);
  EXPECT_EQ(RewardedAdsController::instance->rewardedAdRequests, 1);
  // The earnings are noted after the run has been counted and before the payout, so the last check
  // shows that the doubled part is not added to them.
  const int earningsBefore = run.Store().GetGenericInt(PrefKeys::GameEarnings);
  run.Game().RewardUser();
  // The run paid 400 at its end and the video pays another 400. The reward label shows the doubled
  // amount, not the extra part.
  EXPECT_EQ(run.Store().GetCoins(), 800);
  EXPECT_EQ(run.Game().levelCompleteRewardText->text, "Level Complete Reward: 800");
  EXPECT_EQ(run.Game().coinsTextGameComplete->text, "Total Coins: 800");
  EXPECT_FALSE(run.Shown(run.Game().doubleRewardButton));
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::GameEarnings), earningsBefore);
}

// A finished video is paid by the screen the player is on, not by the stored flag. Following the
// flag here would cost the run its second 400 and use up a reward meant for elsewhere.
TEST(Offers, AVideoWatchedDuringARunPaysTheRunThoughTheShowroomsFlagIsSet) {
  Options options;
  options.levels[0].reward = 400;
  options.beforeStart = [](DatabaseManager& db) { db.SetGenericInt(PrefKeys::IsVehicleReward, 1); };
  GameplayRun run(options);
  CompleteAndCount(run);
  ASSERT_TRUE(run.Click("DoubleReward"));
  Data_Kest::RewardedAdWatched(run.engine);  // what every network's completion ends in
  EXPECT_EQ(run.Store().GetCoins(), 800) << "the run's double reward";
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::IsVehicleReward), 1) << "left for the showroom";
  EXPECT_EQ(run.Texts("RewardUser", "screen"), (std::vector<std::string>{"gameplay"}));
}

TEST(Offers, TimeRunningOutWhileTheReviveOfferIsOpenStillFails) {
  Options options;
  // The clock is this short so that it runs out after the hurdle hit, while nobody has answered
  // the offer.
  options.levels[0].levelTime = 3;
  GameplayRun run(options);
  run.Seconds(5.0f);
  run.Game().HurdleHit();
  ASSERT_TRUE(run.RunUntil("MissionFail", 10.0f));
  EXPECT_EQ(run.Texts("MissionFail", "reason"), (std::vector<std::string>{"1"}));
  run.Seconds(3.1f);
  EXPECT_TRUE(run.Shown(run.Game().missionFailPanel));
  EXPECT_TRUE(run.Shown(run.Game().watchVideoToRevivePanel));

  // The fail panel came later, so it is drawn above the offer and takes its
  // pointers; the offer's buttons no longer answer, by a click or otherwise.
  std::vector<platform::UiElement> layout;
  platform::LayOutUi(run.engine, platform::FitCanvas({{0, 0}, {1280, 720}}), layout);
  // The place in the layout list stands for the drawing order, later meaning on top. A panel that
  // was not laid out gives -1.
  auto drawnAt = [&](const platform::Ref<platform::Object>& panel) {
    for (size_t i = 0; i < layout.size(); ++i)
      if (layout[i].object == panel.Get()) return static_cast<int>(i);
    return -1;
  };
  // This has to hold before the comparison: a missing offer would sit at -1, and any panel drawn
  // at all would then count as above it.
  ASSERT_GE(drawnAt(run.Game().watchVideoToRevivePanel), 0);
  EXPECT_GT(drawnAt(run.Game().missionFailPanel), drawnAt(run.Game().watchVideoToRevivePanel));
  // The count is taken before the clicks, so that a tap reaching the covered button would show as
  // an extra request.
  const int requests = RewardedAdsController::instance->rewardedRequests;
  EXPECT_FALSE(run.Click("WatchVideoToRevive"));
  EXPECT_FALSE(run.Click("NoThanks"));
  EXPECT_EQ(RewardedAdsController::instance->rewardedRequests, requests) << "no video for a failed run";
  EXPECT_EQ(run.Count("MissionFail"), 1);
  // Restart is pressed last because it acts on the failed run that the checks above still read.
  EXPECT_TRUE(run.Click("Restart")) << "the fail panel's own buttons answer";
}

// Whatever opened first, the panel shown last is on top.
TEST(Offers, APanelShownLaterIsDrawnAboveOneShownEarlier) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  // Siblings later in their parent's list are drawn later, so the order is read from the positions
  // of the two transforms among the children. Both panels need the same parent for the comparison
  // to mean anything.
  auto order = [&](const platform::Ref<platform::Object>& a, const platform::Ref<platform::Object>& b) {
    const auto& children = a->GetTransform().Parent()->Children();
    const auto at = [&](const platform::Ref<platform::Object>& o) {
      return std::find(children.begin(), children.end(), &o->GetTransform()) - children.begin();
    };
    return at(a) < at(b);
  };
  // Both orders are tried, since a fixed arrangement of the panels would satisfy one of them by
  // chance.
  for (auto [first, second] : {std::pair{g.missionFailPanel, g.watchVideoToRevivePanel},
                               std::pair{g.watchVideoToRevivePanel, g.missionFailPanel}}) {
    first->SetActive(true);
    run.Frames(1);
    second->SetActive(true);
    run.Frames(1);
    EXPECT_TRUE(order(first, second)) << second->Name() << " shown last";
    // Both panels are hidden again so that the next round really shows each one anew, in the
    // opposite order.
    first->SetActive(false);
    second->SetActive(false);
  }
}

// Reaching a destination borrows the end-of-run state: the game counts as over, the vehicle is
// frozen and the camera is taken away. The second half checks that all of this is given back and
// play resumes.
TEST(FreeMode, ADestinationPaysCelebratesAndTheRunGoesOn) {
  Options options;
  options.mode = 0;
  GameplayRun run(options);
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  // The reference does not keep the object alive. It turns false once the destination is
  // destroyed, which is what the later check relies on.
  platform::Ref<platform::Object> destination = run.Find("Destination");
  ASSERT_TRUE(destination);
  g.LevelComplete(destination.Get());
  EXPECT_TRUE(g.isGameOver);
  EXPECT_EQ(run.Store().GetCoins(), 2500);
  EXPECT_EQ(g.coinsTextGameplay->text, "2500");
  EXPECT_TRUE(destination->GetComponent<LevelInfo>()->IsEnabled());
  EXPECT_TRUE(destination->FindChild("CoinsEnd")->ActiveSelf());
  EXPECT_TRUE(destination->FindChild("GiftBoxEnd")->ActiveSelf());
  EXPECT_TRUE(run.Shown(g.adsCallerEnd));
  EXPECT_TRUE(g.vehicleRB->IsKinematic());
  // The vehicle is parked on the destination's spot, to within a millimetre.
  EXPECT_NEAR(glm::distance(g.vehicleTransform->Position(), glm::vec3(30, 0.05f, 30)), 0.0f, 1e-3f);
  // The HUD is down; the banner says where the player got to and what it paid.
  EXPECT_TRUE(run.Shown(g.destinationBanner));
  EXPECT_EQ(run.Find("DestinationName")->GetComponent<platform::Text>()->text, "You reached Destination");
  EXPECT_EQ(g.destinationPayText->text, "+2500");

  // The ad has to be closed before the wait, because the celebration's five seconds don't pass
  // while it is up.
  EXPECT_TRUE(run.CloseAd()) << "the end-of-run ad holds the celebration until it closes";
  run.Seconds(5.1f);
  EXPECT_FALSE(g.isGameOver);
  EXPECT_FALSE(run.Shown(g.adsCallerEnd));
  EXPECT_TRUE(g.followCamera->IsEnabled());
  EXPECT_EQ(g.followCamera->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(run.Shown(g.gameplayPanel));
  EXPECT_FALSE(g.vehicleRB->IsKinematic());
  EXPECT_FALSE(destination) << "the destination goes once celebrated";
  EXPECT_FALSE(run.Shown(g.destinationBanner));
  // The 2500 coins are in the balance at once, but the earnings statistic is left alone until the
  // run itself is over.
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::GameEarnings), 0) << "counted when the run ends";
}

TEST(FreeMode, TimeRunningOutDuringACelebrationEndsTheTimerQuietly) {
  Options options;
  options.mode = 0;
  GameplayRun run(options);
  run.Seconds(5.0f);
  // Two seconds are fewer than the celebration takes, so the clock reaches its end while the game
  // counts as over.
  run.Game().timeLeft = 2;
  run.Game().LevelComplete(run.Find("Destination"));
  run.CloseAd();
  run.Seconds(5.5f);
  EXPECT_EQ(run.Count("MissionFail"), 0);
  EXPECT_FALSE(run.Shown(run.Game().watchVideoToAddTimePanel));
  EXPECT_FALSE(run.Game().isGameOver);
  // This is longer than the 252 seconds after which an untouched free-mode run offers more time,
  // so a clock that had started again would be noticed.
  run.Seconds(300.0f);
  EXPECT_EQ(run.Count("MissionFail"), 0) << "no time limit any more";
}

// Stars from the seconds the clock ran and the hits taken, against the level's
// thresholds (90 s: 67 s for two, 45 s for three unless the level says), the
// best kept in the store and never lowered by a worse run.
TEST(Stars, AreEarnedFromTimeAndHitsAndTheBestIsNeverLowered) {
  struct Case {
    const char* what;
    int used, hits, twoWithin, threeWithin, bestBefore, stars, best;
  };
  const Case cases[] = {
      {"quick and clean", 30, 0, 0, 0, 0, 3, 3},
      {"at the three-star line", 45, 0, 0, 0, 0, 3, 3},
      {"a second past it", 46, 0, 0, 0, 0, 2, 2},
      {"at the two-star line", 67, 0, 0, 0, 0, 2, 2},
      {"slow", 68, 0, 0, 0, 0, 1, 1},
      {"quick with a hit", 20, 1, 0, 0, 0, 1, 1},
      {"a worse run after three", 80, 0, 0, 0, 3, 1, 3},
      {"better than before", 30, 0, 0, 0, 2, 3, 3},
      {"the level's own lines", 60, 0, 80, 60, 0, 3, 3},
      {"just past them", 81, 0, 80, 60, 1, 1, 1},
  };
  for (const Case& c : cases) {
    Options options;
    options.levels[0].twoStarSeconds = c.twoWithin;
    options.levels[0].threeStarSeconds = c.threeWithin;
    options.beforeStart = [c](DatabaseManager& db) { db.RaiseLevelStars(LevelMode::City, 0, c.bestBefore); };
    GameplayRun run(options);
    run.Seconds(5.0f);
    for (int i = 0; i < c.hits; ++i) run.Game().VehicleHit();
    // Time used is the level's 90 seconds less what is left, so 46 used means 44 left. No frame
    // runs before the completion, so the clock can't move off the chosen second.
    run.Game().timeLeft = 90 - c.used;
    run.Game().MissionComplete();
    // The search below is dereferenced unchecked, so the event must be known to exist. A single
    // one also means the stars are awarded once.
    ASSERT_EQ(run.Count("Stars"), 1) << c.what;
    const auto it = std::find_if(run.timeline.begin(), run.timeline.end(),
                                 [](const GameplayRun::Stamp& s) { return s.event == "Stars"; });
    EXPECT_EQ(it->fields["stars"], c.stars) << c.what;
    // The best is the larger of the old best and this run's stars: one star after a stored three
    // still reports 3, while three after a stored two reports 3 as well.
    EXPECT_EQ(it->fields["best"], c.best) << c.what;
    EXPECT_EQ(it->fields["previousBest"], c.bestBefore) << c.what;
    EXPECT_EQ(it->fields["seconds"], c.used) << c.what;
    EXPECT_EQ(it->fields["hits"], c.hits) << c.what;
    EXPECT_EQ(run.Store().GetLevelStars(LevelMode::City, 0), c.best) << c.what;
  }
}

// A hurdle struck and revived still costs the stars of a clean run.
TEST(Stars, AHurdleHitCountsAsAHit) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  run.Game().HurdleHit();
  // Ten seconds used would earn three stars on time alone, so the single star expected below comes
  // from the hurdle.
  run.Game().timeLeft = 80;
  run.Game().MissionComplete();
  EXPECT_EQ(run.Store().GetLevelStars(LevelMode::City, 0), 1);
}

// The panel lights its stars one by one, a quarter second and a chime apart,
// and still starts counting the reward a second after it shows.
TEST(Stars, ThePanelRevealsTheStarsOneByOneWithAChimeEach) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  // Ten seconds used and no hits earn all three stars, which the reveal needs in order to light
  // every image.
  g.timeLeft = 80;
  g.MissionComplete();
  ASSERT_EQ(g.starImages.size(), 3u);
  // The stars are already earned here but must still look unlit, since the panel lights them only
  // once it is up.
  for (auto& star : g.starImages) EXPECT_EQ(star->color, GameManager::kUnlitStar);
  // The panel takes four seconds to appear and the last star half a second more, so six seconds
  // leave some slack.
  ASSERT_TRUE(run.RunUntil("StarShown", 6.0f, 3));
  EXPECT_EQ(run.Count("StarShown"), 3);
  const double first = run.TimeOf("StarShown", 0);
  // The tolerance is a little more than one frame at 60 frames a second, as a star can only light
  // on a frame.
  EXPECT_NEAR(run.TimeOf("StarShown", 1) - first, 0.25, 0.02);
  EXPECT_NEAR(run.TimeOf("StarShown", 2) - first, 0.5, 0.02);
  for (auto& star : g.starImages) EXPECT_EQ(star->color, GameManager::kLitStar);
  EXPECT_TRUE(run.Shown(g.missionCompletePanel));
  // The best already includes this run, while the line below it keeps the value from before, here
  // 0 because nothing was stored.
  EXPECT_EQ(g.bestStarsText->text, "Best: 3 of 3 stars");
  EXPECT_EQ(g.previousBestText->text, "Before: 0 of 3");
  run.Seconds(0.5f);
  EXPECT_NE(g.levelCompleteRewardText->text, "") << "the count-up follows the stars";
}

}  // namespace
