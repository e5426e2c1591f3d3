#pragma once

namespace platform {
class Engine;
}

// The first scene the app opens: it creates the long-lived services (the
// progress store, the sound player, the ad fronts) that every later scene
// relies on.
void BuildBootScene(platform::Engine& engine);
