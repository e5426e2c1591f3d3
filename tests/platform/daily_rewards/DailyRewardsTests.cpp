// The daily-prize cycle: when a claim opens, which day it pays, what a missed
// day or a clock set back does, and the notification and panel around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/device/Log.h"
#include "platform/device/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using platform::DailyRewards;
using platform::Engine;

namespace {

constexpr int64_t kHour = 3600;
// The optional is dereferenced unchecked, so the text must stay one that ParseUtcTime accepts. It
// comes to 1798797600, as the WallClock table below also states.
const int64_t kStart = *platform::ParseUtcTime("2027-01-01T10:00:00Z");

// A daily-prize panel wired by hand, as a scene would do it, with its own engine and so its own
// clock and preferences. The lambdas capture this, so a Panel must stay where it was built and not
// be copied or moved.
struct Panel {
  Engine engine;
  DailyRewards* rewards = nullptr;
  platform::Button* claim = nullptr;
  platform::Text* countdown = nullptr;
  platform::Text* message = nullptr;
  std::vector<int> claimed;  // days the notification reported
  int listener = 0;

  Panel() {
    platform::Object& o = engine.CreateObject("DailyRewardPanel");
    rewards = o.AddComponent<DailyRewards>();
    rewards->prizeTexts = {"5000 Coins",  "10000 Coins", "A Car", "25000 Coins",
                           "30000 Coins", "40000 Coins", "A Car"};
    // Seven cells go with the seven prize texts, one per day of the cycle. Index i stands for day
    // i + 1, and the image and text of a day sit on the same object.
    for (int i = 0; i < 7; ++i) {
      platform::Object& cell = engine.CreateObject("Day" + std::to_string(i + 1), &o.GetTransform());
      rewards->dayCells.push_back(cell.AddComponent<platform::Image>());
      rewards->dayTexts.push_back(cell.AddComponent<platform::Text>());
    }
    claim = engine.CreateObject("ClaimDailyReward", &o.GetTransform()).AddComponent<platform::Button>();
    rewards->claimButton = claim;
    // A click runs the same ClaimDailyReward that ClaimAt calls directly, so both routes test one
    // path.
    claim->onClick.push_back([this] { rewards->ClaimDailyReward(); });
    countdown = engine.CreateObject("Countdown", &o.GetTransform()).AddComponent<platform::Text>();
    rewards->countdownText = countdown;
    message = engine.CreateObject("Message", &o.GetTransform()).AddComponent<platform::Text>();
    rewards->rewardMessageText = message;
    listener = DailyRewards::AddClaimListener([this](int day) { claimed.push_back(day); });
    // The clock is set before the first Refresh, so the panel is never worked out from the
    // machine's real time.
    SetNow(kStart);
    rewards->Refresh();  // as its OnEnable does once a scene has wired it
  }
  // Listeners are registered through a static call, not on this panel's component. Without the
  // removal, a claim in a later test could call into a destroyed Panel.
  ~Panel() { DailyRewards::RemoveClaimListener(listener); }

  // The UTC time is tied to the frame clock's present reading. Simulated frames then carry it
  // forward from there.
  void SetNow(int64_t utc) { engine.device.wallClock.Set(utc, engine.time.realtimeSinceStartup); }
  // Claims at `utc`; returns the day the claim paid, 0 when nothing was open.
  int ClaimAt(int64_t utc) {
    SetNow(utc);
    // Growth of the list shows that this call paid. Looking at the last entry alone would report
    // an earlier claim again when nothing was open.
    const size_t before = claimed.size();
    rewards->ClaimDailyReward();
    return claimed.size() > before ? claimed.back() : 0;
  }
};

// The steps share one panel, so each row builds on the claims before it and cannot be moved or
// dropped alone.
TEST(DailyRewards, TheCycleAdvancesDailyAndStartsAgainAfterAMissedDay) {
  struct Step {
    int64_t hoursAfterStart;
    int paid;  // 0: nothing open
  };
  // Sums are written as the last claim's hour plus the gap. With 60 + 47 the gap is 47 hours and
  // day 4 follows day 3; with 107 + 48 it is exactly 48 and day 1 comes back. Gaps from 24 up to
  // but not including 48 hours go on with the cycle.
  const std::vector<Step> steps = {
      {0, 1},                        // the first claim is open at once
      {23, 0},                       // not yet 24 hours
      {24, 2},                       // exactly a day later
      {24, 0},                       // never twice
      {48 + 12, 3},                  // 36 hours after the last claim: still the next day
      {60 + 47, 4},  {107 + 48, 1},  // 48 hours since the last claim: the cycle starts again
      {155 + 24, 2}, {179 + 24, 3}, {203 + 24, 4}, {227 + 24, 5},
      {251 + 24, 6}, {275 + 24, 7}, {299 + 24, 1},  // after day 7, day 1
  };
  Panel panel;
  for (const Step& step : steps)
    EXPECT_EQ(panel.ClaimAt(kStart + step.hoursAfterStart * kHour), step.paid)
        << step.hoursAfterStart << " h after the start";
}

TEST(DailyRewards, AClockSetBackOpensNothingUntilItCatchesUp) {
  Panel panel;
  ASSERT_EQ(panel.ClaimAt(kStart), 1);
  EXPECT_EQ(panel.ClaimAt(kStart - 24 * kHour), 0) << "a day before the last claim";
  EXPECT_EQ(panel.ClaimAt(kStart - 12 * kHour), 0) << "half a day before it";
  panel.rewards->Refresh();
  EXPECT_FALSE(panel.claim->interactable);
  // The clock stands 12 hours before the last claim and the next prize opens 24 hours after it,
  // which makes 36.
  EXPECT_EQ(panel.countdown->text, "Next prize in 36:00:00") << "the wait is for the clock to catch up";
  // Day 2 also shows that the two refused claims left the stored day and time alone.
  EXPECT_EQ(panel.ClaimAt(kStart + 24 * kHour), 2);
}

// Stored times at the ends of the 64-bit range, or years off: the arithmetic
// neither overflows nor waits for ever.
TEST(DailyRewards, StoredClaimTimesFarFromTheClockNeitherOverflowNorLockThePlayerOut) {
  struct Case {
    std::string stored;
    const char* what;
  };
  // The last three rows lie more than 24 hours ahead of the clock, the first of them by a single
  // second. For INT64_MIN a plain subtraction from the present time would not fit in 64 bits.
  const std::vector<Case> cases = {
      {std::to_string(INT64_MIN), "the far past opens the prize like any claim 48 hours old"},
      {std::to_string(kStart - 49 * kHour), "49 hours ago"},
      {std::to_string(INT64_MAX), "the far future is unreadable: the cycle starts again"},
      {std::to_string(kStart + 24 * kHour + 1), "a day and a second ahead"},
      {std::to_string(kStart + 72 * kHour), "three days ahead: a clock set back that far"},
  };
  for (const Case& c : cases) {
    // A fresh panel for each row, since the claim at the end overwrites the stored day and time.
    Panel panel;
    std::vector<std::string> log;
    platform::Log::SetCapture(&log);
    // With day 4 stored, a cycle that went on would pay day 5, so a paid day 1 proves the restart.
    panel.engine.Prefs().SetInt(DailyRewards::kLastRewardKey, 4);
    panel.engine.Prefs().SetString(DailyRewards::kLastRewardTimeKey, c.stored);
    panel.rewards->Refresh();
    EXPECT_EQ(panel.countdown->text, "Your prize is ready!") << c.what;
    EXPECT_EQ(panel.rewards->SecondsUntilNextClaim(), 0) << c.what;
    EXPECT_EQ(panel.ClaimAt(kStart), 1) << c.what;
    // The capture was given the address of a local vector, so it is switched off before that
    // vector goes out of scope.
    platform::Log::SetCapture(nullptr);
    // Any row that is neither negative nor the 49-hour one counts as future. A new row in the past
    // has to be excluded here too.
    const bool future = c.stored.front() != '-' && c.stored != std::to_string(kStart - 49 * kHour);
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. Refresh, SecondsUntilNextClaim
    // and the claim have all looked at the stored time by now, yet one line is allowed.
    for (const std::string& line : log) lines += line.find("in the future") != std::string::npos;
    EXPECT_EQ(lines, future ? 1 : 0) << c.what << ": logged once, however often the panel looks";
  }
  Panel panel;  // a day ahead is still a clock set back, not a broken value
  panel.engine.Prefs().SetInt(DailyRewards::kLastRewardKey, 4);
  panel.engine.Prefs().SetString(DailyRewards::kLastRewardTimeKey, std::to_string(kStart + 24 * kHour));
  EXPECT_EQ(panel.ClaimAt(kStart), 0);
  // This is 24 hours after the stored time, so the cycle goes on from day 4 to day 5.
  EXPECT_EQ(panel.ClaimAt(kStart + 48 * kHour), 5);
}

TEST(DailyRewards, TheHooksRunAroundTheNotificationAndThePanelShowsTheClaim) {
  Panel panel;
  std::vector<std::string> order;
  // The Panel's own listener fills claimed, so an empty list inside this hook shows that no
  // notification has gone out yet.
  panel.rewards->onDayKnown = [&](int day) {
    order.push_back("known " + std::to_string(day));
    EXPECT_TRUE(panel.claimed.empty()) << "before the notification";
  };
  panel.rewards->onClaimStored = [&](int day) { order.push_back("stored " + std::to_string(day)); };
  const int id =
      DailyRewards::AddClaimListener([&](int day) { order.push_back("told " + std::to_string(day)); });
  EXPECT_EQ(panel.countdown->text, "Your prize is ready!");
  EXPECT_TRUE(panel.claim->interactable);
  ASSERT_TRUE(panel.claim->Click());
  // The listener writes to the local order, so it must be gone before this test returns.
  DailyRewards::RemoveClaimListener(id);
  EXPECT_EQ(order, (std::vector<std::string>{"known 1", "told 1", "stored 1"}));
  EXPECT_EQ(panel.message->text, "You Got 5000 Coins");
  EXPECT_FALSE(panel.claim->interactable);
  EXPECT_EQ(panel.countdown->text, "Next prize in 24:00:00");
  EXPECT_EQ(panel.rewards->dayCells[0]->color, panel.rewards->claimedColor);
  // Once day 1 is claimed, the today colour moves on to the next day to be paid, though that prize
  // is not open yet.
  EXPECT_EQ(panel.rewards->dayCells[1]->color, panel.rewards->todayColor);
  EXPECT_EQ(panel.rewards->dayTexts[0]->text, "Day 1\nClaimed");

  // The countdown follows the clock, which runs on from where it was set.
  panel.engine.Simulate(61.5f, 1.0f / 60.0f);
  // Of the 61.5 simulated seconds 61 whole ones count: 24:00:00 less 00:01:01 is 23:58:59.
  EXPECT_EQ(panel.countdown->text, "Next prize in 23:58:59");
  EXPECT_EQ(panel.engine.Prefs().GetInt(DailyRewards::kLastRewardKey), 1);
  // The stored time is still the moment of the claim, unmoved by the simulated minute.
  EXPECT_EQ(panel.engine.Prefs().GetString(DailyRewards::kLastRewardTimeKey), std::to_string(kStart));
}

TEST(DailyRewards, AnUnreadableStoredTimeStartsTheCycleAgain) {
  Panel panel;
  // Day 4 is stored so that a restart, paying 1, differs from going on, which would pay 5.
  panel.engine.Prefs().SetInt(DailyRewards::kLastRewardKey, 4);
  panel.engine.Prefs().SetString(DailyRewards::kLastRewardTimeKey, "yesterday");
  EXPECT_EQ(panel.ClaimAt(kStart), 1);
}

TEST(WallClock, ReadsAndWritesUtcTimes) {
  struct Case {
    const char* text;
    std::optional<int64_t> seconds;
  };
  // A fraction of a second is dropped and a zero offset counts as UTC, so three spellings of one
  // moment share 1798797600.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2027-01-01T10:00:00Z", 1798797600},
      {"2024-02-29T23:59:59Z", 1709251199},
      {"2027-01-01T10:00:00.250Z", 1798797600},
      {"2027-01-01T10:00:00+00:00", 1798797600},
      {"2027-01-01T10:00:00+01:00", std::nullopt},  // only UTC
      {"2027-01-01 10:00:00Z", std::nullopt},
      {"2027-02-29T10:00:00Z", std::nullopt},  // not a leap year
      {"2027-13-01T10:00:00Z", std::nullopt},
      {"2027-01-01T24:00:00Z", std::nullopt},
      {"2027-01-01T10:00:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ParseUtcTime(c.text), c.seconds) << c.text;
    // Twenty characters is the length of the plain form ending in Z, the one FormatUtcTime writes.
    // The longer spellings parse to the same seconds but cannot come back as they were.
    if (c.seconds && std::string(c.text).size() == 20) {
      EXPECT_EQ(platform::FormatUtcTime(*c.seconds), c.text);
    }
  }
}

TEST(WallClock, OnceSetItRunsOnWithTheFrameClock) {
  platform::WallClock clock;
  clock.Set(1000, 5.0);
  EXPECT_EQ(clock.NowUtcSeconds(5.0), 1000);
  // The frame clock has moved 1.5 seconds since Set, and the part second is cut off: 1001, not
  // 1002.
  EXPECT_EQ(clock.NowUtcSeconds(6.5), 1001);
  EXPECT_EQ(clock.NowUtcSeconds(65.0), 1060);
}

}  // namespace
