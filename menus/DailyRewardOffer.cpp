/*
 * Offers a second payment of a coin day's prize in return for a rewarded video. Start hooks into
 * the DailyRewards component on the same object, which supplies the day and the moment of the
 * claim; WatchVideo then asks for the video and RewardUser pays. The day in tempDay links these
 * steps.
 */
#include "menus/DailyRewardOffer.h"

#include <string>

#include "ads/Data_Kest.h"
#include "ads/RewardedAdsController.h"
#include "menus/DailyPrizes.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"
#include "shell/PrefKeys.h"

using platform::SetActive;

void DailyRewardOffer::Start() {
  platform::DailyRewards* package = GetObject().GetComponent<platform::DailyRewards>();
  if (!package) return;
  // The callbacks hold a Ref instead of a bare pointer and test it before use, as the package may
  // call them after this component is gone.
  platform::Ref<DailyRewardOffer> self = this;
  package->onDayKnown = [self](int day) {
    if (self) self->tempDay = day;
  };
  package->onClaimStored = [self](int day) {
    // Shown for coin days only: day 3 pays a vehicle, so its coins are 0 and the button stays
    // hidden.
    if (self) SetActive(self->doubleRewardButton, DailyPrizes::OfDay(day).coins > 0);
  };
}

void DailyRewardOffer::OnEnable() {
  rewardRegistration_ = Data_Kest::RegisterScreen(Data_Kest::Screen::DailyReward, *this);
}

void DailyRewardOffer::OnDisable() { Data_Kest::Unregister(rewardRegistration_); }

void DailyRewardOffer::WatchVideo() {
  // The mark is stored before the video is requested, so it is in place by the time a reward
  // arrives.
  GetEngine().Prefs().SetInt(PrefKeys::IsDailyReward, 1);
  if (RewardedAdsController* ads = RewardedAdsController::instance.Get()) ads->ShowRewardedAd();
}

void DailyRewardOffer::RewardUser() {
  // With tempDay still 0, OfDay returns an empty prize: nothing is paid, yet the button is hidden
  // and the event is sent with 0 coins.
  const DailyPrizes::Prize prize = DailyPrizes::OfDay(tempDay);
  if (prize.coins > 0) {
    VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the prize is not paid");
    DatabaseManager& db = *DatabaseManager::instance;
    db.AddCoins(prize.coins);
    if (platform::Text* text = menuCoinsText.Get()) text->text = std::to_string(db.GetCoins());
    platform::DailyRewards* package = GetObject().GetComponent<platform::DailyRewards>();
    // The message gives the total of claim and bonus. On day 2 the claim pays 10000 and this
    // method another 10000, so it reads 20000.
    if (package && package->rewardMessageText)
      package->rewardMessageText->text = "You Got " + std::to_string(2 * prize.coins) + " Coins";
  }
  SetActive(doubleRewardButton, false);
  GameEvents::Emit("RewardUser", {{"screen", "daily"}, {"day", tempDay}, {"coins", prize.coins}});
}
