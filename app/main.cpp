/*
 * Starts the game, windowed or headless, in one process.
 */
#include "app/App.h"
#include "app/HeadlessHandOff.h"
#include "app/WindowStack.h"

int main(int argc, char** argv) {
  // Goes first: a successful execv never returns.
  HandHeadlessRunToItsOwnBinary(argc, argv);
  return AppMain(argc, argv, &DesktopWindowStack());
}
