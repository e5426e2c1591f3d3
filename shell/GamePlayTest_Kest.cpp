/*
 * Switches between the play view and the result panels: a result hides `gameOn`, and going back
 * hides all three results before showing it again.
 */
#include "shell/GamePlayTest_Kest.h"

#include "platform/core/Engine.h"
#include "shell/SceneNames.h"

using platform::SetActive;

void GamePlayTest_Kest::btnPause() {
  SetActive(pasuePannel, true);
  SetActive(gameOn, false);
}

void GamePlayTest_Kest::btnGameOver() {
  SetActive(gameOverPannel, true);
  SetActive(gameOn, false);
}

void GamePlayTest_Kest::btnGameSuccess() {
  SetActive(gameSuccessPannel, true);
  SetActive(gameOn, false);
}

// Leaves `gameOn` alone, so btnBack turns it on itself.
void GamePlayTest_Kest::HideResults() {
  SetActive(gameOverPannel, false);
  SetActive(gameSuccessPannel, false);
  SetActive(pasuePannel, false);
}

void GamePlayTest_Kest::btnBack() {
  HideResults();
  SetActive(gameOn, true);
}

void GamePlayTest_Kest::btnBackMainMenu() {
  HideResults();
  GetEngine().LoadScene(SceneNames::kMenuIndex);
}
