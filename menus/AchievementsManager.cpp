#include "menus/AchievementsManager.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"
#include "shell/PrefKeys.h"

using platform::SetActive;

void AchievementsManager::OnEnable() { Refresh(); }

AchievementsManager::RowState AchievementsManager::StateOf(int i) const {
  const platform::PrefStore& prefs = const_cast<platform::Engine&>(GetEngine()).Prefs();
  if (prefs.GetInt(PrefKeys::AchievementClaimed(i)) != 0) return RowState::Claimed;
  if (prefs.GetInt(PrefKeys::AchievementAvailable(i)) == 1) return RowState::Claimable;
  return RowState::Pending;
}

void AchievementsManager::Refresh() {
  for (size_t i = 0; i < achievements.size(); ++i) {
    Achievements& row = achievements[i];
    const RowState state = StateOf(static_cast<int>(i));
    SetActive(row.tick, state == RowState::Claimed);
    SetActive(row.claimedImage, state == RowState::Claimed);
    SetActive(row.claimButton, state == RowState::Claimable);
    if (state == RowState::Claimable) canNotify = true;
  }
  SetActive(notification, canNotify);
  canNotify = false;
}

void AchievementsManager::ClaimAchievement(int i) {
  if (i < 0 || static_cast<size_t>(i) >= achievements.size()) return;
  platform::PrefStore& prefs = GetEngine().Prefs();
  prefs.SetInt(PrefKeys::AchievementClaimed(i), 1);
  prefs.SetInt(PrefKeys::AchievementAvailable(i), 0);
  Achievements& row = achievements[static_cast<size_t>(i)];
  SetActive(row.claimButton, false);
  SetActive(row.tick, true);
  SetActive(row.claimedImage, true);
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the reward is not paid");
  DatabaseManager& db = *DatabaseManager::instance;
  db.AddCoins(row.reward);
  if (platform::Text* text = menuCoinsText.Get()) text->text = std::to_string(db.GetCoins());
  SetActive(notification, false);
}
