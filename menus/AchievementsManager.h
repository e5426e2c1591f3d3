#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

// One row of the achievements panel; row i is achievement number i.
struct Achievements {
  platform::Ref<platform::Object> claimButton;
  platform::Ref<platform::Object> claimedImage;
  platform::Ref<platform::Object> tick;
  int32_t reward = 0;  // coins paid by the claim
  // How far the player is toward the goal, shown under the title while the
  // row is pending ("4 / 10", "12300 / 50000", "3 / 5").
  enum class Progress { None, PlayMinutes, Earnings, LevelsOpened };
  Progress progress = Progress::None;
  int32_t goal = 0;  // in the progress's own unit: minutes, coins or levels
  platform::Ref<platform::Text> progressText;
};

// The achievements panel: each row claimed, claimable or pending from the
// stored flags, a claim pays the row's coins, and the badge on the menu tells
// the player something can be claimed. Redraws whenever its object becomes
// active (the scene puts it on the main panel, so the badge is fresh each
// time the player comes back to it).
class AchievementsManager : public platform::Component {
 public:
  std::vector<Achievements> achievements;
  platform::Ref<platform::Object> notification;  // the badge
  bool canNotify = false;                        // scratch flag of the refresh
  platform::Ref<platform::Text> menuCoinsText;   // the main menu's balance

  void OnEnable() override;
  // Row i's claim button.
  void ClaimAchievement(int i);

  enum class RowState { Pending, Claimable, Claimed };
  RowState StateOf(int i) const;

 private:
  void Refresh();
};
