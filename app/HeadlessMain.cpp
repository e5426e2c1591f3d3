// velmora_headless: the game without the window front end, for tests,
// benchmarks and machines without a display. Every run is headless, as with
// `velmora --headless`, which hands its runs to this binary.
#include "app/App.h"

int main(int argc, char** argv) { return AppMain(argc, argv, nullptr); }
