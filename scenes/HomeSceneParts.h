#pragma once

// The pieces the menu scene "home" is built from, one file each: the 3D
// world behind the menus, the main screens, the showroom and the level grid.
// Private to scenes/.

#include <vector>

#include <glm/vec3.hpp>

#include "gameplay/content/VehicleDef.h"
#include "platform/core/Handle.h"

namespace platform {
class Engine;
class Object;
class Transform;
}  // namespace platform
class LevelSelection;
class MainMenu;
class SelectionCamera;
class VehicleSelection;

namespace HomeScene {

// The 3D world: a car park with parked cars and buildings, and the showroom's
// lit turntable with one model per vehicle, all but one hidden.
struct World {
  platform::Ref<SelectionCamera> rig;                   // the camera rig that glides between spots
  platform::Transform* camera = nullptr;                // the camera inside the rig
  std::vector<platform::Ref<platform::Object>> models;  // by vehicle index
  glm::vec3 turntable{0.0f};                            // centre of the turntable's top
};
World BuildWorld(platform::Engine& engine, const std::vector<VehicleDef>& vehicles);

// The main panel's round buttons stand in one row along the bottom edge,
// slot 0 at the left: settings, rate, more games, privacy, then the store,
// achievements and daily prizes. Far enough apart that each caption (the
// longest translation included) keeps a gap to the next.
inline constexpr float kRoundButtonSize = 104.0f;
inline constexpr float kRoundButtonPitch = 150.0f;
inline constexpr float RoundButtonX(int slot) { return 90.0f + kRoundButtonPitch * static_cast<float>(slot); }

// The main panel and the mode choice, wired to `menu`.
void BuildMainScreens(platform::Engine& engine, platform::Object& canvas, MainMenu& menu);
// The cards that open over everything: settings, quit and the privacy
// policy; built last so they lie on top.
void BuildOverlays(platform::Engine& engine, platform::Object& canvas, MainMenu& menu);

// The showroom panel and its not-enough-cash message, wired to the world.
VehicleSelection& BuildShowroom(platform::Engine& engine, platform::Object& canvas, const World& world,
                                const std::vector<VehicleDef>& vehicles);

// The two level grids (25 city, 40 port buttons).
LevelSelection& BuildLevelGrid(platform::Engine& engine, platform::Object& canvas);

// The coin store, the achievements (with their badge on the menu) and the
// daily prizes, each a card over the menu opened by a round button on the
// main panel; the store also opens from the showroom.
void BuildRewardPanels(platform::Engine& engine, platform::Object& canvas, MainMenu& menu,
                       VehicleSelection& showroom, const World& world,
                       const std::vector<VehicleDef>& vehicles);

}  // namespace HomeScene
