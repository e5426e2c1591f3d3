#pragma once

// The pieces the gameplay scene is built from, one file each: the HUD, the
// drive controls and the panels. Private to scenes/.

#include <glm/vec4.hpp>

#include "gameplay/GameManager.h"
#include "platform/core/Handle.h"
#include "scenes/UiBuilder.h"

namespace platform {
class Engine;
class Object;
class Button;
}  // namespace platform

namespace GameplayScene {

// A button that calls one GameManager operation; named after it. A caption
// key marks a caption for translation (none: a symbol such as "II").
using GameCall = void (GameManager::*)();
platform::Button& GameButton(platform::Engine& engine, platform::Object* parent,
                             platform::Ref<GameManager> game, const char* operation, GameCall call,
                             const UiBuilder::Rect& rect, const char* caption, glm::vec4 color,
                             const char* captionKey = nullptr);

// The timer, coins, hits, parking gauge, lift slider, camera drag area, pause
// and respawn buttons, the countdown and the coin pops. Returns the HUD panel.
platform::Object& BuildHud(platform::Engine& engine, platform::Object& canvas, GameManager& game);

// Steering, pedals and handbrake on the HUD, and the desktop keys that press them.
void BuildDriveControls(platform::Engine& engine, platform::Object& hud, GameManager& game);

// The round mini-map in the HUD's top-left corner and the camera that draws it.
void BuildMiniMap(platform::Engine& engine, platform::Object& hud);
// The HUD button that steps the chase camera through its fixed views.
void BuildCameraButton(platform::Engine& engine, platform::Object& hud, GameManager& game);

// The first lesson and its prompt over the HUD, hidden until the lesson begins.
void BuildLessonPrompt(platform::Engine& engine, platform::Object& hud, GameManager& game);

// Pause, fail, complete and the two second-chance offers, hidden until shown.
void BuildPanels(platform::Engine& engine, platform::Object& canvas, GameManager& game);

}  // namespace GameplayScene
