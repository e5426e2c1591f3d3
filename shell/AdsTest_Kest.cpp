/*
 * Shows one of two panels while hiding the other, and leaves for the gameplay test screen by scene
 * name.
 */
#include "shell/AdsTest_Kest.h"

#include "platform/core/Engine.h"

void AdsTest_Kest::BtnMainMenu() {
  platform::SetActive(MainMenuPannel, true);
  platform::SetActive(selectionPannel, false);
}

void AdsTest_Kest::BtnSelection() {
  platform::SetActive(MainMenuPannel, false);
  platform::SetActive(selectionPannel, true);
}

void AdsTest_Kest::BtnGamePlay() { GetEngine().LoadScene("GamePlay"); }
