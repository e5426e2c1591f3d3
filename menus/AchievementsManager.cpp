/*
 * Draws the achievement rows from flags in the preference store and pays out claims. StateOf turns
 * a row's two stored flags into one state, and Refresh uses it to set the row's images, button and
 * progress text, then the badge. ClaimAchievement changes the flags, updates the row directly
 * without a full Refresh, and pays through DatabaseManager.
 */
#include "menus/AchievementsManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ErrorMacros.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"
#include "shell/PrefKeys.h"

using platform::SetActive;

void AchievementsManager::OnEnable() { Refresh(); }

// The claimed flag is tested first, so a claimed row stays claimed even if its available flag is
// set. The const_cast is there because Prefs() is reached from a const method; the store is only
// read.
AchievementsManager::RowState AchievementsManager::StateOf(int i) const {
  const platform::PrefStore& prefs = const_cast<platform::Engine&>(GetEngine()).Prefs();
  if (prefs.GetInt(PrefKeys::AchievementClaimed(i)) != 0) return RowState::Claimed;
  if (prefs.GetInt(PrefKeys::AchievementAvailable(i)) == 1) return RowState::Claimable;
  return RowState::Pending;
}

namespace {

// Caps the count at the goal, so 12 of 10 reads "10 / 10". The goal must not be negative, as
// std::clamp needs its lower bound to be no greater than its upper one.
std::string ProgressOf(const Achievements& row, const platform::PrefStore& prefs) {
  using Progress = Achievements::Progress;
  int32_t done = 0;
  switch (row.progress) {
    case Progress::None:
      return "";
    case Progress::PlayMinutes:
      // Integer division drops the unfinished minute: a stored 299 counts as 4.
      done = prefs.GetInt(PrefKeys::GameTime) / 60;
      break;
    case Progress::Earnings:
      done = prefs.GetInt(PrefKeys::GameEarnings);
      break;
    // Takes the further of the two modes, not their sum: unlock values 2 and 1 give 3 levels.
    case Progress::LevelsOpened:
      // Level n is open once the unlock value reaches n - 1, in either mode.
      done =
          std::max(prefs.GetInt(PrefKeys::LevelsUnlockedCity), prefs.GetInt(PrefKeys::LevelsUnlockedPort)) +
          1;
      break;
  }
  // Numbers only: the row's title says what they count ("Drive for 10 minutes").
  return std::to_string(std::clamp(done, 0, row.goal)) + " / " + std::to_string(row.goal);
}

}  // namespace

void AchievementsManager::Refresh() {
  const platform::PrefStore& prefs = GetEngine().Prefs();
  for (size_t i = 0; i < achievements.size(); ++i) {
    Achievements& row = achievements[i];
    const RowState state = StateOf(static_cast<int>(i));
    if (platform::Text* progress = row.progressText.Get())
      progress->text = state == RowState::Pending ? ProgressOf(row, prefs) : "";
    SetActive(row.tick, state == RowState::Claimed);
    SetActive(row.claimedImage, state == RowState::Claimed);
    SetActive(row.claimButton, state == RowState::Claimable);
    // One claimable row is enough to raise the flag; no row lowers it again within the pass.
    if (state == RowState::Claimable) canNotify = true;
  }
  SetActive(notification, canNotify);
  // Reset after use, so the next Refresh starts from false and a badge does not linger from
  // earlier.
  canNotify = false;
}

void AchievementsManager::ClaimAchievement(int i) {
  if (i < 0 || static_cast<size_t>(i) >= achievements.size()) return;
  platform::PrefStore& prefs = GetEngine().Prefs();
  platform::PrefBatch batch(prefs);  // claimed and paid together, or neither
  prefs.SetInt(PrefKeys::AchievementClaimed(i), 1);
  prefs.SetInt(PrefKeys::AchievementAvailable(i), 0);
  Achievements& row = achievements[static_cast<size_t>(i)];
  // These three calls match what Refresh shows for a Claimed row. The progress text needs no
  // change, since it is already empty for a claimable row.
  SetActive(row.claimButton, false);
  SetActive(row.tick, true);
  SetActive(row.claimedImage, true);
  VELMORA_FAIL_NULL_MSG(DatabaseManager::instance, "no progress store: the reward is not paid");
  DatabaseManager& db = *DatabaseManager::instance;
  db.AddCoins(row.reward);
  if (platform::Text* text = menuCoinsText.Get()) text->text = std::to_string(db.GetCoins());
  SetActive(notification, false);
}
