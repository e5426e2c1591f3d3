#pragma once

#include "app/CommandLine.h"

// Runs the game as the options ask; returns the process exit code.
int RunGame(const AppOptions& options);

// Prints the whole preference store as one JSON object with sorted keys.
int RunPrefsDump(const AppOptions& options);
