#pragma once

namespace platform {
class Engine;
class Object;
}  // namespace platform

// The loading screen shared by the menu and the gameplay scene: a full-screen
// picture with a bar that fills with the real progress of the scene load.
// Hidden until a screen that starts a load shows it.
platform::Object& BuildLoadingPanel(platform::Engine& engine, platform::Object& canvas);
