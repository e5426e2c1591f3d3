#pragma once

namespace platform {
class Engine;
}

// The menu scene "home". Until the menus exist it holds only the start-up
// of the shared services, so a run that goes home lands somewhere sound.
void BuildHomeScene(platform::Engine& engine);
