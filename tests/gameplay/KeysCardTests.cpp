// The desktop keys card: a first run reached through the menus opens with
// it and holds the countdown (and so any lesson) until a key is pressed; it
// is not shown by itself again, nor on a phone, nor to a run started straight
// into play; the pause panel opens it once more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/FirstLesson.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "shell/LessonRequest.h"
#include "shell/PrefKeys.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {

using Options = GameplayRun::Options;

// Offering the card is the app's choice for runs reached through the menus;
// every case puts it back, and the lesson request with it.
struct KeysCardOffered {
  KeysCardOffered() { GameManager::keysCardOnFirstRun = true; }
  ~KeysCardOffered() {
    GameManager::keysCardOnFirstRun = false;
    LessonRequest::Take();
  }
};

void Tap(GameplayRun& run, const char* key) {
  platform::Input::Of(run.engine).PressKey(key);
  run.Frames(1);
  platform::Input::Of(run.engine).ReleaseKey(key);
  run.Frames(1);
}

std::string Shown(GameplayRun& run, const std::string& label) {
  platform::Object* o = run.Find(label);
  return o && o->ActiveInHierarchy() ? o->GetComponent<platform::Text>()->text : "<hidden>";
}

TEST(KeysCard, TheFirstDesktopRunOpensWithTheKeysUntilAKeyIsPressed) {
  KeysCardOffered offered;
  GameplayRun run(Options{});
  run.Seconds(3.0f);
  GameManager& g = run.Game();
  ASSERT_TRUE(run.Shown(g.keysCard));
  EXPECT_EQ(Shown(run, "KeysHint"), "Press any key to drive");
  for (const char* row : {"Drive", "Brake", "Steer", "Handbrake", "Reset", "Camera", "Pause"})
    EXPECT_NE(Shown(run, std::string("Key ") + row + " Caption"), "<hidden>") << row;
  EXPECT_TRUE(run.Texts("Count").empty()) << "the countdown waits for the player";
  // Escape takes the card away and does nothing else: the run is not paused.
  Tap(run, "Escape");
  EXPECT_FALSE(run.Shown(g.keysCard));
  EXPECT_FALSE(g.isPaused);
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::KeysCardSeen), 1);
  EXPECT_EQ(run.Count("KeysCard"), 2);
  run.Seconds(4.5f);
  EXPECT_EQ(run.Texts("Count"), (std::vector<std::string>{"3", "2", "1", "Go"}));
  EXPECT_GE(run.TimeOf("Count"), run.TimeOf("KeysCard", 1)) << "counted once the card went";
}

TEST(KeysCard, IsNotShownOnceSeenOnAPhoneOrInARunStartedStraightIntoPlay) {
  {
    KeysCardOffered offered;
    Options seen;
    seen.beforeStart = [](DatabaseManager& db) { db.SetGenericInt(PrefKeys::KeysCardSeen, 1); };
    GameplayRun run(seen);
    run.Seconds(4.5f);
    EXPECT_FALSE(run.Shown(run.Game().keysCard)) << "once seen";
    EXPECT_EQ(run.Texts("Count").size(), 4u);
  }
  {
    KeysCardOffered offered;
    Options phone;
    phone.phone = true;
    GameplayRun run(phone);
    run.Seconds(1.0f);
    EXPECT_FALSE(run.Shown(run.Game().keysCard)) << "a phone has no keys";
    EXPECT_EQ(run.Find("ShowKeys"), nullptr) << "nor a Keys button on its pause panel";
  }
  GameplayRun run(Options{});
  run.Seconds(1.0f);
  EXPECT_FALSE(run.Shown(run.Game().keysCard)) << "a run started straight into play";
  EXPECT_EQ(run.Store().GetGenericInt(PrefKeys::KeysCardSeen), 0);
}

// The pause panel opens the card over it; a key (or its close button) takes
// the player back to the pause panel, still paused.
TEST(KeysCard, ThePausePanelOpensTheCardAgainAndAKeyGoesBack) {
  GameplayRun run(Options{});
  run.Seconds(5.0f);
  GameManager& g = run.Game();
  ASSERT_TRUE(run.Click("Pause"));
  ASSERT_TRUE(run.Click("ShowKeys"));
  EXPECT_TRUE(run.Shown(g.keysCard));
  EXPECT_EQ(Shown(run, "KeysHint"), "Press any key to go back");
  Tap(run, "W");
  EXPECT_FALSE(run.Shown(g.keysCard));
  EXPECT_TRUE(g.isPaused);
  EXPECT_TRUE(run.Shown(g.pausePanel));
  ASSERT_TRUE(run.Click("ShowKeys"));
  ASSERT_TRUE(run.Click("HideKeys"));
  EXPECT_FALSE(run.Shown(g.keysCard));
  EXPECT_TRUE(run.Shown(g.pausePanel)) << "back on the pause panel";
  EXPECT_TRUE(g.isPaused);
}

// A first run that also teaches the lesson: the card comes first, and the
// lesson's first prompt only after "Go", never on screen with the card.
TEST(KeysCard, ComesBeforeTheFirstLessonNeverWithIt) {
  KeysCardOffered offered;
  Options options;
  options.shippedVehicles = true;
  options.beforeStart = [](DatabaseManager&) { LessonRequest::Ask(); };
  GameplayRun run(options);
  run.Seconds(6.0f);
  GameManager& g = run.Game();
  ASSERT_TRUE(g.lesson);
  EXPECT_TRUE(run.Shown(g.keysCard));
  EXPECT_FALSE(run.Shown(g.lesson->promptPanel)) << "no prompt under the card";
  Tap(run, "Space");
  run.Seconds(4.5f);
  EXPECT_FALSE(run.Shown(g.keysCard));
  EXPECT_TRUE(run.Shown(g.lesson->promptPanel));
  EXPECT_EQ(g.lesson->CurrentStep(), FirstLesson::Step::Accelerate);
  EXPECT_GT(run.TimeOf("LessonPrompt"), run.TimeOf("KeysCard", 1) + 3.0);
}

}  // namespace
