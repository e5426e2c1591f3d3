#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "shell/LevelMode.h"

namespace platform {
class Button;
}

// The level grid of the stored mode: city parking levels (mode 1) or port
// levels (any other mode). Each showing lays the grid out from the mode's
// unlock value (locked, completed, next to play), pops it in, and makes the
// level-progress achievements 4 and 6 claimable. A tap stores the level and
// loads a run.
//
// Every level button has at least four children, addressed by position:
// 0 the face of an open level, 1 the completed mark, 2 the lock, 3 the arrow
// holder whose child 0 carries the arrow image; a fifth, when there, holds the
// level's best stars as images, lit in amber up to the stored best.
class LevelSelection : public platform::Component {
 public:
  platform::Ref<platform::Object> vehicleSelectionPanel;
  platform::Ref<platform::Object> loadingPanel;
  std::vector<platform::Ref<platform::Button>> levelButtons;      // mode 1, by level index
  std::vector<platform::Ref<platform::Button>> levelButtonsPort;  // mode 2, by level index
  platform::Ref<platform::Object> parkingLevels;                  // container of the mode 1 grid
  platform::Ref<platform::Object> cargoLevels;                    // container of the mode 2 grid
  std::string yellowArrow = "arrow_yellow";                       // sprite of the next level to play
  std::string greenArrow = "arrow_green";                         // sprite of a completed level
  // How many levels of each mode the game's content has: buttons past them
  // show as locked and start nothing, whatever the unlock value says.
  int32_t cityLevelsAvailable = 0;
  int32_t portLevelsAvailable = 0;
  glm::vec4 litStar{1.0f, 0.706f, 0.0f, 1.0f};
  glm::vec4 unlitStar{0.05f, 0.07f, 0.1f, 0.55f};
  float wait = 0.01f;  // seconds between the steps of the pop-in

  void OnEnable() override;

  void CheckUnlockLevels();
  void SelectLevel(int i);
  void Back();

 private:
  platform::Sequence ButtonsAnim();
  platform::Sequence ButtonsAnimPort();
  platform::Sequence PopIn(std::vector<platform::Ref<platform::Button>>& grid);
  int32_t AvailableInMode(LevelMode mode) const;
  void ShowStars(platform::Object& row, int32_t best);
};
