/*
 * Builds the level selection panel: a title, a back button and two grids of level tiles, one for
 * the city and one for the port. BuildLevelGrid adds the LevelSelection component before any tile,
 * because the click of each tile is bound to it; Grid then places the tiles and LevelTile
 * assembles each one. The buttons come back in level order and are stored in the component beside
 * the two grid objects, so it can reach them without a search by name. The component lives on the
 * panel, and the returned reference points there.
 */
#include <string>

#include "menus/LevelSelection.h"
#include "platform/core/Engine.h"
#include "platform/device/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AdPlacements.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/UiBuilder.h"

using platform::Engine;
using platform::Object;
using UiBuilder::Bind;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace HomeScene {

namespace {

constexpr glm::vec4 kTileFace{0.2f, 0.42f, 0.66f, 1.0f};
constexpr glm::vec4 kLockedTile{0.16f, 0.2f, 0.26f, 0.95f};

// Where the level's picture is: thumbnails/city/00.png, thumbnails/port/39.png.
std::string ThumbnailFile(const std::string& folder, int index) {
  std::string file = "thumbnails/";
  file.append(folder).append("/");
  // The index counts from 0 while the tile shows index + 1, so level 1 uses 00.png and level 10
  // uses 09.png.
  if (index < 10) file.append("0");
  file.append(std::to_string(index)).append(".png");
  return file;
}

// A level button with the five children the level selection addresses by
// position: face, completed mark, lock, arrow holder (its child 0 the arrow),
// and the row of the level's best stars beside the mark.
platform::Ref<platform::Button> LevelTile(Engine& engine, Object& grid, LevelSelection& levels,
                                          const std::string& folder, int index, glm::vec2 at,
                                          glm::vec2 size) {
  // Both grids use these names, so "SelectLevel0" occurs once in the city and once in the port;
  // the folder tells only the pictures apart.
  const std::string name = "SelectLevel" + std::to_string(index);
  platform::Button& button =
      UiBuilder::Button(engine, &grid, name, {Anchors::Centre, at, size}, "", kLockedTile,
                        Bind(&levels, &LevelSelection::SelectLevel, index));
  Object& tile = button.GetObject();
  Object& face = UiBuilder::Panel(engine, &tile, name + " Face",
                                  {Anchors::Centre, {0, 0}, size - glm::vec2(10)}, kTileFace)
                     .GetObject();
  // The level's picture, rendered from the level itself (tools/render_thumbnails);
  // without one, a little drawing of a parking bay.
  const std::string picture = ThumbnailFile(folder, index);
  if (platform::Resources::Exists(picture))
    UiBuilder::Panel(engine, &face, name + " Picture", {Anchors::Centre, {0, 0}, size - glm::vec2(10)},
                     Colors::White, picture);
  else
    UiBuilder::Panel(engine, &face, name + " Bay",
                     {Anchors::Centre, {0, -size.y * 0.22f}, {size.x * 0.5f, 8}}, {1, 1, 1, 0.35f}, "solid");
  // The number is a child of the face, added after the picture, so it draws over it and does not
  // shift the positions of the tile's own children.
  UiBuilder::Label(engine, &face, name + " Number", {Anchors::Centre, {0, 6}, size},
                   std::to_string(index + 1), 44.0f);
  UiBuilder::Panel(engine, &tile, name + " Done", {Anchors::TopRight, {-6, -6}, {40, 40}}, Colors::White,
                   "tick")
      .GetObject()
      .SetActive(false);
  // The lock is the one mark left visible here, so with the kLockedTile colour behind it a new
  // tile looks locked until that is changed.
  UiBuilder::Panel(engine, &tile, name + " Lock", {Anchors::Centre, {0, 0}, {48, 48}},
                   {0.75f, 0.78f, 0.84f, 1}, "lock");
  Object& holder =
      UiBuilder::Element(engine, &tile, name + " ArrowHolder", {Anchors::Top, {0, 22}, {44, 44}});
  UiBuilder::Panel(engine, &holder, name + " Arrow", {Anchors::Centre, {0, 0}, {44, 44}}, Colors::White,
                   "arrow_yellow");
  holder.SetActive(false);
  Object& stars = UiBuilder::Element(engine, &tile, name + " Stars", {Anchors::TopLeft, {44, -16}, {78, 26}});
  for (int i = 0; i < 3; ++i)
    UiBuilder::Panel(engine, &stars, name + " Star " + std::to_string(i + 1),
                     {Anchors::Centre, {static_cast<float>(i - 1) * 25.0f, 0}, {26, 26}}, Colors::White,
                     "star");
  stars.SetActive(false);
  return &button;
}

// Fills rows from the top left and centres the whole block on the grid object; entry i of the
// result is level index i. The row count rounds up, and columns must be above zero. For the city,
// 25 tiles in 7 columns give (25 + 6) / 7 = 4 rows and a step of 158 by 132, so tile 0 sits at
// (-474, 198) and tile 24, in row 3 and column 3, at (0, -198).
std::vector<platform::Ref<platform::Button>> Grid(Engine& engine, Object& grid, LevelSelection& levels,
                                                  const std::string& folder, int count, int columns,
                                                  glm::vec2 tile, glm::vec2 gap) {
  std::vector<platform::Ref<platform::Button>> buttons;
  const int rows = (count + columns - 1) / columns;
  const glm::vec2 step = tile + gap;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns, column = i % columns;
    const glm::vec2 at{(static_cast<float>(column) - (columns - 1) * 0.5f) * step.x,
                       ((rows - 1) * 0.5f - static_cast<float>(row)) * step.y};
    buttons.push_back(LevelTile(engine, grid, levels, folder, i, at, tile));
  }
  return buttons;
}

}  // namespace

LevelSelection& BuildLevelGrid(Engine& engine, Object& canvas) {
  Object& panel =
      UiBuilder::Element(engine, &canvas, "LevelSelectionPanel", {Anchors::Centre, {0, 0}, {1280, 720}});
  AddAdPlacement(engine, panel, Adscaller_Kest::AdLocation::Selection);
  panel.SetActive(false);
  auto* levels = panel.AddComponent<LevelSelection>();
  UiBuilder::Localize(UiBuilder::Label(engine, &panel, "LevelTitle", {Anchors::Top, {0, -62}, {700, 80}},
                                       "Choose a Level", 52.0f),
                      "levels.title");
  UiBuilder::SymbolButton(engine, &panel, "Back", {Anchors::TopLeft, {80, -70}, {96, 96}}, "\u2190",
                          Colors::Secondary, Bind(levels, &LevelSelection::Back));
  Object& city =
      UiBuilder::Element(engine, &panel, "ParkingLevels", {Anchors::Centre, {0, -50}, {1180, 580}});
  levels->levelButtons = Grid(engine, city, *levels, "city", 25, 7, {140, 116}, {18, 16});
  Object& port = UiBuilder::Element(engine, &panel, "CargoLevels", {Anchors::Centre, {0, -50}, {1180, 580}});
  levels->levelButtonsPort = Grid(engine, port, *levels, "port", 40, 8, {124, 96}, {14, 14});
  levels->parkingLevels = &city;
  levels->cargoLevels = &port;
  return *levels;
}

}  // namespace HomeScene
