/*
 * Builds the vehicle showroom screen and wires it to the 3D world behind the menus. BuildShowroom
 * creates the panel inactive, adds the VehicleSelection component, copies the vehicle figures into
 * its lists and then hands it the labels, bars and buttons it will drive. The helpers add the
 * offer buttons to the panel, but put the two message cards on the canvas. Clicks go back to
 * methods of that one component. The world must exist first, and the links to the other screens
 * are set by the callers afterwards.
 */
#include <string>

#include "gameplay/content/VehicleBuilder.h"
#include "menus/SelectionCamera.h"
#include "menus/VehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AdPlacements.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/UiBuilder.h"
#include "shell/LocalizedText.h"

using platform::Engine;
using platform::Object;
using UiBuilder::Bind;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace HomeScene {

namespace {

// Places a caption at `y` and its bar 36 lower, both measured from the card's top: y = -34 puts
// the speed bar at -70. The bar starts empty and is returned as a handle, so the showroom can set
// the fill for the shown vehicle.
platform::Ref<platform::Image> StatBar(Engine& engine, Object& card, const char* name, const char* caption,
                                       const char* captionKey, float y, glm::vec4 color) {
  UiBuilder::Localize(UiBuilder::Label(engine, &card, std::string(name) + " Label",
                                       {Anchors::Top, {0, y}, {230, 36}, {0.5f, 0.5f}}, caption, 24.0f),
                      captionKey);
  auto& bar = UiBuilder::Panel(engine, &card, name, {Anchors::Top, {0, y - 36}, {220, 26}}, color, "bar");
  bar.SetFillAmount(0.0f);
  return &bar;
}

// The shown vehicle's offer under it: select when owned, else buy (with the
// price on the button) and watch videos (with the count on the button).
void OfferButtons(Engine& engine, Object& panel, VehicleSelection& showroom) {
  // Select spans x from -200 to 200, buy from -400 to -20 and the video button from 20 to 400.
  // Select overlaps the other two, so it must not be shown along with them; that is why the
  // showroom keeps a handle to each.
  showroom.selectButton =
      &UiBuilder::Localize(
           UiBuilder::Button(engine, &panel, "Continue", {Anchors::Bottom, {0, 90}, {400, 120}}, "Select",
                             Colors::Primary, Bind(&showroom, &VehicleSelection::Continue)),
           "showroom.select")
           .GetObject();
  // The button's own text stays blank because its face is made of children: a caption, a coin icon
  // and the price.
  Object& buy = UiBuilder::Button(engine, &panel, "BuyVehicle", {Anchors::Bottom, {-210, 90}, {380, 120}}, "",
                                  Colors::Highlight, Bind(&showroom, &VehicleSelection::BuyVehicle))
                    .GetObject();
  UiBuilder::Localize(
      UiBuilder::Label(engine, &buy, "BuyCaption", {Anchors::Centre, {0, 26}, {360, 44}}, "BUY", 30.0f),
      "showroom.buy");
  UiBuilder::Panel(engine, &buy, "PriceIcon", {Anchors::Centre, {-90, -18}, {44, 44}}, Colors::Highlight,
                   "coin");
  showroom.priceText =
      &UiBuilder::Label(engine, &buy, "PriceText", {Anchors::Centre, {30, -18}, {200, 50}}, "", 40.0f);
  showroom.buyButton = &buy;
  Object& video = UiBuilder::Button(engine, &panel, "WatchVideo", {Anchors::Bottom, {210, 90}, {380, 120}},
                                    "", Colors::Secondary, Bind(&showroom, &VehicleSelection::WatchVideo))
                      .GetObject();
  UiBuilder::Localize(UiBuilder::Label(engine, &video, "WatchVideoCaption",
                                       {Anchors::Centre, {0, 26}, {360, 44}}, "\u25B6  WATCH VIDEO", 30.0f),
                      "showroom.watch");
  showroom.videoCounterText = &UiBuilder::Label(engine, &video, "VideoCounterText",
                                                {Anchors::Centre, {0, -18}, {300, 50}}, "0 / 0", 36.0f);
  showroom.watchVideoButton = &video;
}

// Parented to the canvas and not to the showroom panel, which lets BuildHomeScene lift it above
// screens that are built later. It does so through notEnoughCashPanel.
void NotEnoughCash(Engine& engine, Object& canvas, VehicleSelection& showroom) {
  Object& panel =
      UiBuilder::Card(engine, canvas, "NotEnoughCashPanel", "Not Enough Coins", Colors::Fail, {760, 440});
  UiBuilder::Localize(UiBuilder::CardTitle(panel), "cash.title");
  showroom.notEnoughCashPanel = &panel;
  UiBuilder::Localize(
      UiBuilder::Label(engine, &panel, "NotEnoughCashText", {Anchors::Centre, {0, 40}, {680, 100}},
                       "Earn coins by finishing levels, or get more in the store.", 30.0f, false),
      "cash.text");
  // The click runs on the showroom, whose storePanel is still unset here; BuildRewardPanels fills
  // it in later.
  UiBuilder::Localize(
      UiBuilder::Button(engine, &panel, "OpenStore", {Anchors::Centre, {-160, -110}, {280, 100}}, "Get Coins",
                        Colors::Primary, Bind(&showroom, &VehicleSelection::OpenStore)),
      "cash.getcoins");
  UiBuilder::Button(engine, &panel, "CloseNotEnoughCashPanel", {Anchors::Centre, {160, -110}, {240, 100}},
                    "OK", Colors::Secondary, Bind(&showroom, &VehicleSelection::CloseNotEnoughCashPanel));
}

// "Buy the Saloon for 1500?": asked once before the coins are spent.
void BuyQuestion(Engine& engine, Object& canvas, VehicleSelection& showroom) {
  // The title doubles as the question: {0} stands for the vehicle's name and {1} for the price.
  Object& panel = UiBuilder::Card(engine, canvas, "BuyQuestionPanel", "Buy the {0} for {1}?",
                                  Colors::Highlight, {760, 380});
  platform::Text& question = UiBuilder::Localize(UiBuilder::CardTitle(panel), "showroom.buyquestion");
  // A question with a long name in it takes two lines rather than shrinking.
  question.fontSize = 46.0f;
  // Widens the title to 700 of the card's 760 and makes it 130 high, room for two lines at size
  // 46.
  if (auto* rect = question.GetObject().GetComponent<platform::RectTransform>()) {
    rect->offset.y = 70.0f;
    rect->size = {700.0f, 130.0f};
  }
  showroom.buyQuestionPanel = &panel;
  // Keeps the LocalizedText and not the plain Text, since the two places in the sentence still
  // have to be filled for the vehicle on offer.
  showroom.buyQuestionText = question.GetObject().GetComponent<LocalizedText>();
  UiBuilder::Localize(
      UiBuilder::Button(engine, &panel, "ConfirmBuyVehicle", {Anchors::Centre, {-150, -95}, {280, 110}},
                        "Buy", Colors::Primary, Bind(&showroom, &VehicleSelection::ConfirmBuyVehicle)),
      "showroom.buyyes");
  UiBuilder::Localize(
      UiBuilder::Button(engine, &panel, "CancelBuyVehicle", {Anchors::Centre, {150, -95}, {240, 100}},
                        "Not Now", Colors::Secondary, Bind(&showroom, &VehicleSelection::CancelBuyVehicle)),
      "showroom.buyno");
}

}  // namespace

VehicleSelection& BuildShowroom(Engine& engine, Object& canvas, const World& world,
                                const std::vector<VehicleDef>& vehicles) {
  Object& panel =
      UiBuilder::Element(engine, &canvas, "VehicleSelectionPanel", {Anchors::Centre, {0, 0}, {1280, 720}});
  AddAdPlacement(engine, panel, Adscaller_Kest::AdLocation::Selection);
  // Built while inactive so the screen wakes with every field wired.
  panel.SetActive(false);
  auto* showroom = panel.AddComponent<VehicleSelection>();
  // Fills eight lists side by side, one entry per vehicle in the order of `vehicles`. An index
  // must mean the same vehicle in all of them and in world.models, so never skip an entry.
  for (const VehicleDef& def : vehicles) {
    const ShowroomFigures f = ShowroomFiguresOf(def);
    showroom->names.push_back(def.name);
    showroom->prices.push_back(def.price);
    showroom->videoCounter.push_back(def.videosToUnlock);
    showroom->race.push_back(f.race);
    showroom->brake.push_back(f.brake);
    showroom->handling.push_back(f.handling);
    // f.rig is an offset from the turntable: a top at (10, 0, 5) and an offset of (0, 1, 0) would
    // give (10, 1, 5). The camera position on the next line is stored without that sum, as the
    // camera sits inside the rig.
    showroom->targetPos.push_back(world.turntable + f.rig);
    showroom->cameraPos.push_back(f.camera);
  }
  showroom->vehicles = world.models;
  showroom->selectionCamera = world.rig;
  showroom->cameraTransform = world.camera;

  UiBuilder::SymbolButton(engine, &panel, "Back", {Anchors::TopLeft, {80, -70}, {96, 96}}, "\u2190",
                          Colors::Secondary, Bind(showroom, &VehicleSelection::Back));
  showroom->coinsText =
      &UiBuilder::CoinPill(engine, &panel, "CoinDisplay", {Anchors::TopRight, {-150, -60}, {240, 72}});
  // Top row: the back button, the name (with a lock while the vehicle is
  // not the player's) and the coin pill; the name shrinks rather than reach either.
  showroom->vehicleNameText =
      &UiBuilder::Label(engine, &panel, "VehicleNameText", {Anchors::Top, {0, -70}, {560, 80}}, "", 56.0f);
  // Spans -362 to -298, just left of the name, whose box begins at -280.
  showroom->lockIcon = &UiBuilder::Panel(engine, &panel, "VehicleLock", {Anchors::Top, {-330, -70}, {64, 64}},
                                         {0.75f, 0.78f, 0.84f, 1}, "lock")
                            .GetObject();
  // Set 130 right of the centre, so its left end at -150 stays clear of the stats card, which ends
  // at -230 on the 1280 wide panel.
  platform::Text& unlocked =
      UiBuilder::Localize(UiBuilder::Label(engine, &panel, "UnlockedBanner",
                                           {Anchors::Top, {130, -160}, {560, 70}}, "Unlocked!", 52.0f),
                          "showroom.unlocked");
  unlocked.color = Colors::Highlight;
  UiBuilder::TitleGradient(unlocked);
  showroom->unlockedBanner = &unlocked.GetObject();
  unlocked.GetObject().SetActive(false);

  // The stats card at the left, under the top row and clear of the arrow;
  // the camera stands off to one side so the vehicle shows right of it.
  Object& stats =
      UiBuilder::Panel(engine, &panel, "StatsCard", {Anchors::Left, {280, -10}, {260, 270}}, Colors::Panel)
          .GetObject();
  // The three captions stand 82 apart, at -34, -116 and -198. The last bar lands at -234, still
  // inside the 270 high card; a fourth would need a taller one.
  showroom->raceFillBar =
      StatBar(engine, stats, "RaceFillBar", "SPEED", "showroom.speed", -34, Colors::Primary);
  showroom->brakeFillBar =
      StatBar(engine, stats, "BrakeFillBar", "BRAKE", "showroom.brake", -116, Colors::Fail);
  showroom->handlingFillBar =
      StatBar(engine, stats, "HandlingFillBar", "HANDLING", "showroom.handling", -198, Colors::Highlight);
  showroom->cameraSideShift = 0.17f;

  showroom->prevButton =
      &UiBuilder::SymbolButton(engine, &panel, "Previous", {Anchors::Left, {80, 0}, {110, 110}}, "\u2190",
                               Colors::Secondary, Bind(showroom, &VehicleSelection::Previous))
           .GetObject();
  showroom->nextButton =
      &UiBuilder::SymbolButton(engine, &panel, "Next", {Anchors::Right, {-80, 0}, {110, 110}}, "\u2192",
                               Colors::Secondary, Bind(showroom, &VehicleSelection::Next))
           .GetObject();
  OfferButtons(engine, panel, *showroom);
  // The two cards come after the panel on the same canvas, so they lie over it when they open.
  NotEnoughCash(engine, canvas, *showroom);
  BuyQuestion(engine, canvas, *showroom);
  // The panel is still inactive on return. The callers set the store, mode, level and loading
  // panels next, so it should not be shown before they are done.
  return *showroom;
}

}  // namespace HomeScene
