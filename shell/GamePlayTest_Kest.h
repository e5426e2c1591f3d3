#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// A test screen with the gameplay scene's result panels and no game behind
// them: buttons switch between the panels, and one goes back to the menu.
class GamePlayTest_Kest : public platform::Component {
 public:
  platform::Ref<platform::Object> pasuePannel;
  platform::Ref<platform::Object> gameOverPannel;
  platform::Ref<platform::Object> gameSuccessPannel;
  platform::Ref<platform::Object> gameOn;

  void btnPause();
  void btnGameOver();
  void btnGameSuccess();
  void btnBack();
  void btnBackMainMenu();

 private:
  void HideResults();
};
