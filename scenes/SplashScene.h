#pragma once

namespace platform {
class Engine;
}

// The scene the app opens (build index 0): the long-lived services, the
// splash picture, and the timer that opens the main menu after the deployed
// splash time.
void BuildSplashScene(platform::Engine& engine);
