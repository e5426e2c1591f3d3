// A second tap that lands in the same frame as the first (a double tap, two
// fingers, a slow frame) runs nothing more; a stored level the unlock value
// does not open never starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameplayFixture.h"
#include "ads/RewardedAdsController.h"
#include "shell/PrefKeys.h"

using Options = GameplayRun::Options;

namespace {

void CompleteAndCount(GameplayRun& run) {
  run.Seconds(5.0f);
  run.Game().MissionComplete();
  run.Seconds(12.0f);
}

bool Logged(const GameplayRun& run, const std::string& text) {
  return std::any_of(run.log.begin(), run.log.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(TwoTaps, TheDoubleRewardTappedTwiceAsksForOneVideo) {
  Options options;
  options.levels[0].reward = 400;
  GameplayRun run(options);
  CompleteAndCount(run);
  ASSERT_TRUE(run.Click("DoubleReward"));
  ASSERT_TRUE(run.engine.ScreenTaken()) << "the video is on the screen";
  EXPECT_FALSE(run.Click("DoubleReward")) << "the second tap of the same frame";
  EXPECT_FALSE(run.Click("Next")) << "nor anything else on the panel under the video";
  EXPECT_EQ(RewardedAdsController::instance->rewardedAdRequests, 1);
}

TEST(TwoTaps, NextTappedTwiceMovesOneLevel) {
  Options options;
  options.levels.resize(4);
  options.beforeStart = [](DatabaseManager& db) { db.anyLevelPlayable = false; };
  GameplayRun run(options);
  CompleteAndCount(run);
  ASSERT_EQ(run.Store().GetCityLevelsUnlocked(), 1);
  ASSERT_TRUE(run.Click("Next"));
  EXPECT_FALSE(run.Click("Next"));
  EXPECT_EQ(run.Store().GetCurrentLevel(), 1) << "level 2 is still locked";
}

// However the stored choice got past the unlock value (an edited store, an
// older build), the run plays the highest open level instead.
TEST(LevelLock, AStoredLevelTheUnlockValueDoesNotOpenNeverStarts) {
  struct Case {
    int mode, stored, unlocked, plays;
    bool commandLine;
    const char* what;
  };
  const Case cases[] = {
      {1, 3, 5, 3, false, "an open level plays"},
      {1, 5, 5, 5, false, "the newest open level plays"},
      {1, 5, 2, 2, false, "a locked city level plays the highest open one"},
      {2, 4, 0, 0, false, "a locked port level too"},
      {1, 5, -7, 0, false, "an unlock value below 0 still opens level 0"},
      {1, 5, 0, 5, true, "the command line plays what it names"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Options options;
    options.mode = c.mode;
    options.level = c.stored;
    options.levels.resize(6);
    options.beforeStart = [c](DatabaseManager& db) {
      db.anyLevelPlayable = c.commandLine;
      db.SetCityLevelsUnlocked(c.mode == 1 ? c.unlocked : 0);
      db.SetPortLevelsUnlocked(c.mode == 2 ? c.unlocked : 0);
    };
    GameplayRun run(options);
    run.Frames(1);
    EXPECT_EQ(run.Game().currentLevel, c.plays);
    EXPECT_EQ(Logged(run, "is locked"), c.plays != c.stored);
  }
}

}  // namespace
