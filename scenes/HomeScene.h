#pragma once

namespace platform {
class Engine;
}

// The menu scene "home": the main menu with its first-run set-up, the mode
// choice, the vehicle showroom over a 3D turntable, the level grids, the
// settings, quit and privacy cards and the loading screen, over a slowly
// orbiting car park.
void BuildHomeScene(platform::Engine& engine);
