#pragma once

namespace platform {
class Engine;
}

// Name of the gameplay scene in the build list.
inline constexpr const char* kGameplaySceneName = "Velmora";

// The gameplay scene: the GameManager with every panel, text, template list,
// effect and camera it is wired to.
void BuildGameplayScene(platform::Engine& engine);
