/*
 * Runs the coin store panel. A pack button goes through StartPack, which notes the pack in
 * currentReward and asks for a video; RewardUser later reads that note to decide whether to pay at
 * once or count toward a series. Coins are added through DatabaseManager, and the labels are
 * redrawn after each change.
 */
#include "menus/Store.h"

#include <string>

#include "ads/Data_Kest.h"
#include "ads/RewardedAdsController.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"
#include "shell/PrefKeys.h"

using platform::SetActive;
using platform::SetText;

namespace {

std::string Progress(int32_t count, int32_t target) {
  return std::to_string(count) + " / " + std::to_string(target);
}

}  // namespace

void Store::OnEnable() {
  rewardRegistration_ = Data_Kest::RegisterScreen(Data_Kest::Screen::Store, *this);
  SetText(coinsText, std::to_string(GetEngine().Prefs().GetInt(PrefKeys::Coins)));
  SetText(reward1Text, Progress(0, v1Target));
  ShowProgress();
}

void Store::OnDisable() { Data_Kest::Unregister(rewardRegistration_); }

void Store::StartPack(int32_t pack) {
  // Noted before the ad is requested, because RewardUser takes no argument and has only this field
  // to go by.
  currentReward = pack;
  if (RewardedAdsController* ads = RewardedAdsController::instance.Get()) ads->ShowRewardedAd();
}

void Store::RewardUser() {
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the reward is not paid");
  DatabaseManager& db = *DatabaseManager::instance;
  const int32_t before = db.GetCoins();
  switch (currentReward) {
    case 1:
      db.AddCoins(kPack1Coins);
      ShowBalance();
      break;
    case 2:
      // With v2Target 5, videos one to four only raise the count; the fifth resets it to 0, pays
      // 2000 and leaves the label at "0 / 5".
      if (++v2Count >= v2Target) {
        v2Count = 0;
        db.AddCoins(kPack2Coins);
        ShowBalance();
      }
      ShowProgress();
      break;
    case 3:
      if (++v3Count >= v3Target) {
        v3Count = 0;
        db.AddCoins(kPack3Coins);
        ShowBalance();
      }
      ShowProgress();
      break;
    case 4:
      db.AddCoins(kPack4Coins);
      ShowBalance();
      break;
    default:
      break;
  }
  // Sent for unpaid steps too: the first video of pack 3 reports coins 0.
  GameEvents::Emit("RewardUser",
                   {{"screen", "store"}, {"pack", currentReward}, {"coins", db.GetCoins() - before}});
}

void Store::OpenStore() { SetActive(storePanel, true); }
void Store::CloseStore() { SetActive(storePanel, false); }

// Dereferences the manager unchecked, so a caller must test it first, as RewardUser does.
void Store::ShowBalance() { SetText(coinsText, std::to_string(DatabaseManager::instance->GetCoins())); }

void Store::ShowProgress() {
  SetText(reward2Text, Progress(v2Count, v2Target));
  SetText(reward3Text, Progress(v3Count, v3Target));
}
