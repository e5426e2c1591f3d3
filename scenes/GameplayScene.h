#pragma once

#include <vector>

#include "platform/core/Scene.h"
#include "shell/SceneNames.h"

// Name of the gameplay scene in the build list.
inline constexpr const char* kGameplaySceneName = SceneNames::kGameplay;

// The gameplay scene in parts, so a load can spread them over frames behind
// the loading bar: the GameManager and its content lists, the camera, effects
// and input, the HUD, then the drive controls, the panels and the loading panel.
std::vector<platform::SceneStep> GameplaySceneSteps();

// A development aid: a free-flying camera over the gameplay scene's own
// (drawn instead of it), starting where the game's camera looks from.
void AddFlyCamera(platform::Engine& engine);
