// velmora_counted's main: the game's own, window included; a headless run
// stays in this process, so its allocations are the ones counted.
#include "app/App.h"
#include "app/WindowStack.h"

int main(int argc, char** argv) { return AppMain(argc, argv, &DesktopWindowStack()); }
