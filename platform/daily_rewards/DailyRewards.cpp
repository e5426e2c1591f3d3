#include "platform/daily_rewards/DailyRewards.h"

#include <charconv>
#include <cstdio>
#include <map>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

// Built on first use, so a listener can be added even during static initialisation. The map is
// ordered by id, so listeners are called in the order they were added.
std::map<int, DailyRewards::ClaimListener>& Listeners() {
  static std::map<int, DailyRewards::ClaimListener> listeners;
  return listeners;
}
int nextListenerId = 1;

std::string Clock(int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace

int DailyRewards::AddClaimListener(ClaimListener listener) {
  const int id = nextListenerId++;
  Listeners().emplace(id, std::move(listener));
  return id;
}

void DailyRewards::RemoveClaimListener(int id) { Listeners().erase(id); }

std::string DailyRewards::CaptionText(const Caption& caption, const std::string& argument) const {
  std::string text = translate ? translate(caption.key) : std::string();
  if (text.empty()) text = caption.english;
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + argument.size()))
    text.replace(at, 3, argument);
  return text;
}

void DailyRewards::Awake() { instance = this; }

void DailyRewards::OnEnable() { Refresh(); }

void DailyRewards::Update() {
  // The countdown changes once a second of the wall clock; the panel follows it.
  const int64_t now = Now();
  // Tests for a different second, not a later one, so a clock set back also redraws the panel.
  if (now == shownAt_) return;
  Refresh();
}

int64_t DailyRewards::Now() const {
  return GetEngine().device.wallClock.NowUtcSeconds(GetEngine().time.realtimeSinceStartup);
}

DailyRewards::Stored DailyRewards::Read(int64_t now) const {
  const PrefStore& prefs = const_cast<Engine&>(GetEngine()).Prefs();
  Stored s;
  s.lastDay = prefs.GetInt(kLastRewardKey);
  if (s.lastDay < 0 || s.lastDay > kCycleDays) s.lastDay = 0;
  const std::string time = prefs.GetString(kLastRewardTimeKey);
  if (!time.empty()) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), value);
    const bool number = ec == std::errc() && end == time.data() + time.size();
    // A claim more than a day ahead of the clock was not made on it: waiting
    // for the clock to catch up could take years.
    int64_t ahead = 0;
    const bool future =
        number && value > now && (__builtin_sub_overflow(value, now, &ahead) || ahead > kClaimEvery);
    if (number && !future)
      s.lastTime = value;
    else if (time != reportedBadTime_) {
      reportedBadTime_ = time;  // once, not every time the panel looks
      Log::Error("daily prizes: stored claim time '" + time + "' is " +
                 (number ? "more than a day in the future" : "not a number") + "; the cycle starts again");
    }
  }
  if (!s.lastTime) s.lastDay = 0;
  return s;
}

DailyRewards::Status DailyRewards::StatusAt(int64_t now) const {
  const Stored s = Read(now);
  if (s.lastDay == 0) return {1, 0};
  // A claim so far back that the difference overflows is as old as any.
  int64_t since = 0;
  if (__builtin_sub_overflow(now, *s.lastTime, &since)) since = INT64_MAX;
  Status status;
  status.nextDay = since >= kCycleBreaksAfter ? 1 : s.lastDay % kCycleDays + 1;
  if (since < 0)
    status.secondsLeft = kClaimEvery - since;  // the clock went back: wait for it to catch up
  else
    status.secondsLeft = since >= kClaimEvery ? 0 : kClaimEvery - since;
  return status;
}

int DailyRewards::NextDay() const { return StatusAt(Now()).nextDay; }

int64_t DailyRewards::SecondsUntilNextClaim() const { return StatusAt(Now()).secondsLeft; }

bool DailyRewards::CanClaim() const { return SecondsUntilNextClaim() == 0; }

void DailyRewards::ClaimDailyReward() {
  const Status status = StatusAt(Now());
  if (status.secondsLeft != 0) return;
  const int day = status.nextDay;
  if (onDayKnown) onDayKnown(day);
  PrefStore& prefs = GetEngine().Prefs();
  {
    // The claim and what the listeners pay for it are kept together.
    PrefBatch batch(prefs);
    prefs.SetInt(kLastRewardKey, day);
    prefs.SetString(kLastRewardTimeKey, std::to_string(Now()));
    const auto listeners = Listeners();  // a listener may unsubscribe
    for (const auto& [id, listener] : listeners) listener(day);
  }
  if (onClaimStored) onClaimStored(day);
  if (rewardMessageText && day <= static_cast<int>(prizeTexts.size()))
    rewardMessageText->text = "You Got " + prizeTexts[static_cast<size_t>(day - 1)];
  Refresh();
}

void DailyRewards::Refresh() {
  shownAt_ = Now();
  const Status status = StatusAt(shownAt_);
  const int next = status.nextDay;
  const int64_t left = status.secondsLeft;
  // Cells before the next day of this cycle are claimed; the next one glows
  // when it is open.
  const int claimedUpTo = next - 1;
  for (size_t i = 0; i < dayCells.size(); ++i) {
    const int day = static_cast<int>(i) + 1;
    if (Image* cell = dayCells[i].Get())
      cell->color = day <= claimedUpTo ? claimedColor : day == next ? todayColor : laterColor;
  }
  for (size_t i = 0; i < dayTexts.size(); ++i) {
    Text* label = dayTexts[i].Get();
    if (!label) continue;
    const int day = static_cast<int>(i) + 1;
    label->text = CaptionText(kDayCaption, std::to_string(day));
    if (day <= claimedUpTo)
      label->text += "\n" + CaptionText(kClaimedCaption);
    else if (i < prizeTexts.size())
      label->text += "\n" + prizeTexts[i];
  }
  if (claimButton) claimButton->interactable = left == 0;
  if (countdownText)
    countdownText->text =
        left == 0 ? CaptionText(kReadyCaption) : CaptionText(kNextPrizeCaption, Clock(left));
}

}  // namespace platform
