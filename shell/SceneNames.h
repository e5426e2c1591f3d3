#pragma once

// The app's scenes: the build list (scenes/BuildList.cpp) puts them at these
// indices; the menu and gameplay scenes are also loaded by name.
namespace SceneNames {

inline constexpr int kSplashIndex = 0;
inline constexpr int kMenuIndex = 1;
inline constexpr const char* kSplash = "splash";
inline constexpr const char* kMenu = "home";
inline constexpr const char* kGameplay = "Velmora";

}  // namespace SceneNames
