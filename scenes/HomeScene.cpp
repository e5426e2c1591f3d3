#include "scenes/HomeScene.h"

#include "gameplay/content/ContentTemplates.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/ui/Dropdown.h"
#include "scenes/BootScene.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/LoadingPanel.h"
#include "scenes/UiBuilder.h"
#include "shell/LocalizationManager.h"

using platform::Engine;
using platform::Object;

void BuildHomeScene(Engine& engine) {
  // The services survive from the first scene; copies built here remove themselves.
  BuildBootScene(engine);
  // Before any label: each label reads the shared manager when it is created.
  // A new one starts in English, every time the menu is loaded.
  auto* localization = engine.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();

  const std::vector<VehicleDef> vehicles = LoadVehicleDefs();
  const HomeScene::World world = HomeScene::BuildWorld(engine, vehicles);

  Object& canvas =
      UiBuilder::Element(engine, nullptr, "Canvas", {UiBuilder::Anchors::Centre, {0, 0}, {1280, 720}});
  auto* menu = engine.CreateObject("MainMenu").AddComponent<MainMenu>();
  HomeScene::BuildMainScreens(engine, canvas, *menu);
  VehicleSelection& showroom = HomeScene::BuildShowroom(engine, canvas, world, vehicles);
  LevelSelection& levels = HomeScene::BuildLevelGrid(engine, canvas);
  Object& loading = BuildLoadingPanel(engine, canvas);
  HomeScene::BuildRewardPanels(engine, canvas, *menu, showroom, world, vehicles);
  HomeScene::BuildOverlays(engine, canvas, *menu);
  // The not-enough-cash card was built with the showroom; it must lie over it.
  if (Object* cash = showroom.notEnoughCashPanel.Get())
    cash->GetTransform().SetParent(&canvas.GetTransform(), false);

  menu->vehicleSelectionPanel = &showroom.GetObject();
  showroom.modeSelectionPanel = menu->modePanel;
  showroom.levelSelectionPanel = &levels.GetObject();
  showroom.loadingPanel = &loading;
  levels.vehicleSelectionPanel = &showroom.GetObject();
  levels.loadingPanel = &loading;
  levels.cityLevelsAvailable = CountLevelFiles("city");
  levels.portLevelsAvailable = CountLevelFiles("port");

  // The settings card's language dropdown chooses the language.
  if (Object* languages = canvas.FindChild("LanguageDropdown"))
    if (auto* dropdown = languages->GetComponent<platform::Dropdown>()) {
      localization->dropdown = dropdown;
      dropdown->onValueChanged.push_back([ref = platform::Ref<LocalizationManager>(localization)](int) {
        if (ref) ref->ChangeLanguage();
      });
    }
}
