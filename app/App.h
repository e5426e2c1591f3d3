#pragma once

#include "app/CommandLine.h"

struct WindowStack;

// The whole program: reads the command line and does what it asks; returns
// the process exit code. `window` is null in a binary without the window
// front end: every run of it is headless.
int AppMain(int argc, char** argv, const WindowStack* window);

// Runs the game as the options ask; returns the process exit code.
int RunGame(const AppOptions& options, const WindowStack* window);

// Prints the whole preference store as one JSON object with sorted keys.
int RunPrefsDump(const AppOptions& options);
