/*
 * Checks how the level panel turns stored progress into two grids of level buttons, and what
 * tapping a level or going back does. The fixture builds a 25-button city grid and a 40-button
 * port grid, stores a mode and two unlock values, and then switches the panel off and on to have
 * it laid out again. Helpers condense a grid into a string with one character per button, so a
 * whole layout is compared at once. Other cases cover odd stored values, achievements, and the
 * pop-in animation frame by frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menus/LevelSelection.h"
#include "platform/device/Log.h"
#include "platform/ui/Image.h"
#include "shell/PrefKeys.h"

namespace {

struct LevelGridTest : MenuFixture {
  LevelSelection* levels = nullptr;
  platform::Object* panel = nullptr;

  // Both grids at full size, their buttons with the four children in order.
  void SetUp() override {
    // Must come first: it creates the `db` that `Show` and the tests write through.
    MenuFixture::SetUp();
    engine.SetBuildList({{"splash", nullptr}, {"home", nullptr}, {"Velmora", [](platform::Engine&) {}}});
    // Created inactive, so the panel is first shown by `Show`, after its fields and the stored
    // values are in place.
    panel = &Thing("LevelSelectionPanel");
    levels = panel->AddComponent<LevelSelection>();
    levels->vehicleSelectionPanel = &Thing("VehicleSelectionPanel");
    levels->loadingPanel = &Thing("LoadingPanel");
    levels->parkingLevels = &Thing("ParkingLevels", true);
    levels->cargoLevels = &Thing("CargoLevels", true);
    levels->levelButtons = Grid("City", 25);
    levels->levelButtonsPort = Grid("Port", 40);
    levels->cityLevelsAvailable = 25;
    levels->portLevelsAvailable = 40;
  }

  // Builds buttons whose child order the helpers below rely on: 0 Face, 1 Done, 2 Lock, 3 Holder,
  // 4 Stars.
  std::vector<platform::Ref<platform::Button>> Grid(const std::string& name, int count) {
    std::vector<platform::Ref<platform::Button>> grid;
    for (int i = 0; i < count; ++i) {
      platform::Object& button = engine.CreateObject(name + std::to_string(i));
      for (const char* child : {"Face", "Done", "Lock", "Holder"})
        engine.CreateObject(child, &button.GetTransform()).SetActive(false);
      // The arrow hangs under child 3 rather than the button, so it does not shift the index of
      // the stars row.
      engine.CreateObject("Arrow", &button.GetTransform().GetChild(3)).AddComponent<platform::Image>();
      platform::Object& stars = engine.CreateObject("Stars", &button.GetTransform());
      for (int k = 0; k < 3; ++k)
        engine.CreateObject("Star", &stars.GetTransform()).AddComponent<platform::Image>();
      grid.push_back(button.AddComponent<platform::Button>());
    }
    return grid;
  }

  // "L" locked, "C" completed (green), "N" next to play (yellow), per button.
  std::string Looks(const std::vector<platform::Ref<platform::Button>>& grid) {
    // A button counts only when its signs agree: one with a lock but still interactable falls
    // through to '?', and the string comparison then fails at its position.
    std::string out;
    for (const auto& button : grid) {
      platform::Transform& t = button->GetTransform();
      const bool face = t.GetChild(0).GetObject().ActiveSelf();
      const bool lock = t.GetChild(2).GetObject().ActiveSelf();
      const bool done = t.GetChild(1).GetObject().ActiveSelf();
      const std::string& arrow =
          t.GetChild(3).GetChild(0).GetObject().GetComponent<platform::Image>()->sprite;
      if (!button->interactable && lock && !face)
        out += 'L';
      else if (done && arrow == "arrow_green")
        out += 'C';
      else if (!done && arrow == "arrow_yellow")
        out += 'N';
      else
        out += '?';
    }
    return out;
  }

  // The values are stored before the panel is shown because it reads them on opening. It is hidden
  // first, since activating a panel that is already active would change nothing.
  void Show(int mode, int city, int port) {
    db->SetCurrentMode(mode);
    db->SetCityLevelsUnlocked(city);
    db->SetPortLevelsUnlocked(port);
    panel->SetActive(false);
    panel->SetActive(true);
  }
  // Per button: '-' no stars shown, else the number of lit stars.
  std::string Stars(const std::vector<platform::Ref<platform::Button>>& grid, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
      platform::Transform& row = grid[i]->GetTransform().GetChild(4);
      if (!row.GetObject().ActiveSelf()) {
        out += '-';
        continue;
      }
      int lit = 0;
      // A star is recognised as lit by its colour matching the panel's own `litStar`.
      for (size_t k = 0; k < row.ChildCount(); ++k)
        if (row.GetChild(k).GetObject().GetComponent<platform::Image>()->color == levels->litStar) ++lit;
      out += static_cast<char>('0' + lit);
    }
    return out;
  }
  int Available(int n) { return db->GetGenericInt(PrefKeys::AchievementAvailable(n)); }
};

// Completed tiles show their stored best beside the tick; levels never
// finished, and locked ones whatever the store says, show none.
TEST_F(LevelGridTest, CompletedTilesShowTheirBestStars) {
  // With 4 unlocked, levels 0 to 3 are completed. Level 3 has no stored stars and shows none, and
  // level 6 is locked, so its 3 stars stay hidden: "312-----".
  db->RaiseLevelStars(LevelMode::City, 0, 3);
  db->RaiseLevelStars(LevelMode::City, 1, 1);
  db->RaiseLevelStars(LevelMode::City, 2, 2);
  db->RaiseLevelStars(LevelMode::City, 6, 3);  // past the unlock value: a store from elsewhere
  db->RaiseLevelStars(LevelMode::Port, 0, 2);
  Show(1, 4, 1);
  EXPECT_EQ(Stars(levels->levelButtons, 8), "312-----");
  Show(2, 4, 1);
  EXPECT_EQ(Stars(levels->levelButtonsPort, 3), "2--");
}

TEST_F(LevelGridTest, TheUnlockValueLaysOutTheCityGrid) {
  // The unlock value is the index of the next level to play: 5 gives five completed buttons and a
  // yellow sixth. At 24 the last button is the yellow one, and 30, beyond the grid, leaves all 25
  // completed and none yellow.
  struct Case {
    int unlocked;
    std::string looks;
  };
  const Case cases[] = {
      {0, "N" + std::string(24, 'L')},
      {5, "CCCCCN" + std::string(19, 'L')},
      {24, std::string(24, 'C') + "N"},
      {30, std::string(25, 'C')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    Show(1, c.unlocked, 0);
    EXPECT_EQ(Looks(levels->levelButtons), c.looks);
    EXPECT_TRUE(levels->parkingLevels->ActiveSelf());
    EXPECT_FALSE(levels->cargoLevels->ActiveSelf());
  }
}

// A value below 0 was never written by the game; level 0 stays playable
// whatever the store holds, and the value is named in the log once.
TEST_F(LevelGridTest, AStoredUnlockValueBelowZeroStillOpensLevelZero) {
  platform::LogCapture log;
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  Show(1, -3, -2147483647 - 1);
  EXPECT_EQ(Looks(levels->levelButtons), "N" + std::string(24, 'L'));
  Show(2, -3, -2147483647 - 1);
  EXPECT_EQ(Looks(levels->levelButtonsPort), "N" + std::string(39, 'L'));
  // Shows the city grid a second time, so that a message logged on every read would be counted
  // twice.
  Show(1, -3, -2147483647 - 1);
  int city = 0, port = 0;
  for (const std::string& line : log.lines) {
    city += line.find("'LevelsUnlockedCity' = -3") != std::string::npos;
    port += line.find("'LevelsUnlockedPort' = -2147483648") != std::string::npos;
  }
  EXPECT_EQ(city, 1);
  EXPECT_EQ(port, 1);
  EXPECT_EQ(db->GetCityLevelsUnlocked(), 0);
}

TEST_F(LevelGridTest, LevelsTheContentLacksStayLockedAndStartNothing) {
  // Progress reaches level 10 but content ends after three levels: buttons 0 to 2 are completed,
  // the other 22 are locked, and no button is yellow.
  levels->cityLevelsAvailable = 3;
  Show(1, 10, 0);
  EXPECT_EQ(Looks(levels->levelButtons), "CCC" + std::string(22, 'L'));
  // Level 5 lies below the unlock value, so the lack of content alone has to stop it. Neither a
  // load nor a stored current level may result.
  levels->SelectLevel(5);
  EXPECT_FALSE(engine.PendingSceneLoad());
  EXPECT_EQ(db->GetCurrentLevel(), 0);
}

// Achievement 4 follows city progress and 6 port progress. The port value is already 20 while the
// city grid is shown, yet 6 stays down until the port grid itself is opened.
TEST_F(LevelGridTest, AchievementsFollowTheUnlockValueOfTheGridShown) {
  Show(1, 2, 20);
  EXPECT_EQ(Available(4), 0);
  EXPECT_EQ(Available(6), 0);
  Show(1, 5, 20);
  EXPECT_EQ(Available(4), 1);
  EXPECT_EQ(Available(6), 0);
  db->SetGenericInt(PrefKeys::AchievementAvailable(4), 0);
  db->SetGenericInt(PrefKeys::AchievementClaimed(4), 1);
  Show(2, 2, 20);  // the port grid, value 20
  EXPECT_EQ(Available(4), 0) << "claimed: never raised again";
  EXPECT_EQ(Available(6), 1);
  EXPECT_FALSE(levels->parkingLevels->ActiveSelf());
  EXPECT_TRUE(levels->cargoLevels->ActiveSelf());
}

TEST_F(LevelGridTest, AnyOtherModeShowsThePortGrid) {
  Show(0, 0, 3);
  EXPECT_TRUE(levels->cargoLevels->ActiveSelf());
  EXPECT_EQ(Looks(levels->levelButtonsPort), "CCCN" + std::string(36, 'L'));
}

TEST_F(LevelGridTest, TheGridPopsInOverEighteenStepsAndRestartsWhenShownAgain) {
  Show(1, 0, 0);
  // Records a scale only when it differs from the last one, so frames spent waiting add nothing.
  // The list is the resting 1.0 followed by the 18 steps.
  std::vector<float> scales;
  for (int i = 0; i < 40; ++i) {
    Frame();
    const float s = levels->levelButtons[7]->GetTransform().LocalScale().x;
    if (scales.empty() || s != scales.back()) scales.push_back(s);
  }
  const std::vector<float> expected = {1.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f,
                                       1.0f, 1.1f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.9f, 1.0f};
  ASSERT_EQ(scales.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-5f) << i;
  EXPECT_EQ(levels->levelButtons[0]->GetTransform().LocalScale(),
            levels->levelButtons[24]->GetTransform().LocalScale());

  // Each wait lasts past the frame it began in: step k lands on frame k + 1.
  Show(1, 0, 0);
  // Five frames make four steps, hence a scale of 0.4.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_NEAR(levels->levelButtons[7]->GetTransform().LocalScale().x, 0.4f, 1e-5f);
  Show(1, 0, 0);  // again, mid-way: the first pop-in stops, a new one counts from 0
  // If the first pop-in were still running, this frame would bring its next step, 0.5.
  Frame();
  EXPECT_NEAR(levels->levelButtons[7]->GetTransform().LocalScale().x, 0.4f, 1e-5f)
      << "kept until the first step";
  Frame();
  EXPECT_NEAR(levels->levelButtons[7]->GetTransform().LocalScale().x, 0.1f, 1e-5f);
}

TEST_F(LevelGridTest, ALevelTapStoresItAndLoadsARunBehindTheLoadingPanel) {
  Show(1, 3, 0);
  // Level 2 is already completed at unlock value 3, so this is a replay. No frame runs afterwards,
  // which is why the load is still pending when checked.
  levels->SelectLevel(2);
  EXPECT_EQ(db->GetCurrentLevel(), 2);
  EXPECT_TRUE(levels->loadingPanel->ActiveSelf());
  EXPECT_TRUE(engine.PendingSceneLoad());
  EXPECT_EQ(Played("button_click"), 1);
}

TEST_F(LevelGridTest, BackReturnsToTheShowroom) {
  Show(1, 0, 0);
  levels->Back();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(levels->vehicleSelectionPanel->ActiveSelf());
}

}  // namespace
