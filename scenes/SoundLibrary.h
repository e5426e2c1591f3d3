#pragma once

namespace platform {
class Engine;
}

// Creates the shared sound player with its music and effects sources and the
// clip library (clips by name; the front end loads their samples).
void CreateSoundManager(platform::Engine& engine);
