#pragma once

namespace platform {
class Engine;
}

// The shell's two test screens, outside the game's flow: the menus' panels
// and the gameplay's panels standing alone, each with its ad placement, and
// on the first one the ad test panel and a native ad panel.
inline constexpr const char* kAdsTestSceneName = "AdsTest";
inline constexpr const char* kGamePlayTestSceneName = "GamePlay";  // the name AdsTest_Kest opens

void BuildAdsTestScene(platform::Engine& engine);
void BuildGamePlayTestScene(platform::Engine& engine);
