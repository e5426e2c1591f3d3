#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

// A test screen with the menu's ad placement panels and no game behind them.
class AdsTest_Kest : public platform::Component {
 public:
  platform::Ref<platform::Object> MainMenuPannel;
  platform::Ref<platform::Object> selectionPannel;

  void BtnMainMenu();
  void BtnSelection();
  // Loads the scene named "GamePlay", which test configurations provide.
  void BtnGamePlay();
};
