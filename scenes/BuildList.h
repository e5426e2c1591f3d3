#pragma once

#include <vector>

#include "platform/core/Scene.h"

// The scenes of the game by build index. Index 0 is the scene the app opens.
std::vector<platform::SceneDef> GameBuildList();
