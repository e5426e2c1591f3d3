#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {

class Button;
class Image;
class Text;

// The daily-prize package: a cycle of seven days. The first claim is open at
// once; each later one opens 24 hours after the last claim, and a day missed
// (48 hours or more since the last claim) starts the cycle again at day 1.
// A clock that has gone back since the last claim opens nothing, so a prize
// is never granted twice. The package keeps its state in the preference
// store under its own keys and draws its panel (seven prize cells, the claim
// button, the countdown and the reward message) through the UI refs the
// scene sets. What a day pays is the game's business: it listens to the
// class-level claim notification.
class DailyRewards : public Component {
 public:
  static constexpr int kCycleDays = 7;
  static constexpr int64_t kClaimEvery = 24 * 3600;  // seconds
  static constexpr int64_t kCycleBreaksAfter = 48 * 3600;
  // Its keys in the preference store: the last day claimed (int, 0 before
  // any) and when (text: whole UTC seconds since 1970).
  static constexpr std::string_view kLastRewardKey = "LastReward";
  static constexpr std::string_view kLastRewardTimeKey = "LastRewardTime";

  static inline Ref<DailyRewards> instance;

  // --- the class-level claim notification: every claim with its day, 1..7 ---
  using ClaimListener = std::function<void(int day)>;
  static int AddClaimListener(ClaimListener listener);  // returns an id for RemoveClaimListener
  static void RemoveClaimListener(int id);

  // --- set in the scene ---
  std::vector<std::string> prizeTexts;  // what each day pays, as its cell shows it ("5000 Coins")
  std::vector<Ref<Image>> dayCells;     // one per day, tinted by state
  std::vector<Ref<Text>> dayTexts;      // one per day: "Day 3" and its prize
  Ref<Button> claimButton;
  Ref<Text> countdownText;      // "Next prize in 05:12:09", or "Your prize is ready!"
  Ref<Text> rewardMessageText;  // "You Got 5000 Coins" after a claim
  glm::vec4 claimedColor{0.18f, 0.8f, 0.25f, 1.0f};
  glm::vec4 todayColor{1.0f, 0.706f, 0.0f, 1.0f};
  glm::vec4 laterColor{0.227f, 0.431f, 0.647f, 1.0f};
  // The panel's fixed captions, each a key of the game's text table and the
  // English it stands for ("{0}" is where the day number or the countdown
  // goes). The panel shows what `translate` gives for a key, and the English
  // when it gives nothing or is not set.
  struct Caption {
    std::string_view key, english;
  };
  static constexpr Caption kDayCaption{"daily.day", "Day {0}"};
  static constexpr Caption kClaimedCaption{"daily.claimed", "Claimed"};
  static constexpr Caption kReadyCaption{"daily.ready", "Your prize is ready!"};
  static constexpr Caption kNextPrizeCaption{"daily.nextprize", "Next prize in {0}"};
  static constexpr Caption kCaptions[] = {kDayCaption, kClaimedCaption, kReadyCaption, kNextPrizeCaption};
  std::function<std::string(std::string_view key)> translate;
  // A caption in the language `translate` speaks, "{0}" replaced by `argument`.
  std::string CaptionText(const Caption& caption, const std::string& argument = "") const;

  // The game's two hooks inside a claim: the day is known (before the
  // notification goes out), and the claim is stored (before the panel shows it).
  std::function<void(int day)> onDayKnown;
  std::function<void(int day)> onClaimStored;

  // The day the next claim pays (1..7) and whether it is open now.
  int NextDay() const;
  bool CanClaim() const;
  // Seconds until the next claim opens; 0 when it is open.
  int64_t SecondsUntilNextClaim() const;

  // The claim button's operation: stores the claim, tells the listeners and
  // refreshes the panel. Does nothing while no claim is open.
  void ClaimDailyReward();
  // Redraws the panel from the stored state.
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Stored {
    int lastDay = 0;  // 0: never claimed
    std::optional<int64_t> lastTime;
  };
  // The next claim's day and the seconds until it opens (0: open), at `now`.
  struct Status {
    int nextDay = 1;
    int64_t secondsLeft = 0;
  };
  // The stored claim as of `now`; one that cannot be (not a number, more
  // than a day ahead of `now`) reads as no claim, logged once.
  Stored Read(int64_t now) const;
  Status StatusAt(int64_t now) const;
  int64_t Now() const;

  int64_t shownAt_ = -1;                 // the wall-clock second the panel was last drawn for
  mutable std::string reportedBadTime_;  // an unreadable stored time, logged once
};

}  // namespace platform
