/*
 * Builds two screens for trying out the ads and the gameplay panels by hand. Both begin with
 * Canvas, attach a controlling component to it, and create buttons that call component methods
 * through TestButton. The panels that stand for a game screen get an ad placement for the matching
 * location. They are also stored in the controlling component's fields, so it can reach them
 * later.
 */
#include "scenes/TestScenes.h"

#include <string>

#include "ads/Native_AdsController.h"
#include "ads/Test_AdsCaller.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/AdPlacements.h"
#include "scenes/BootScene.h"
#include "scenes/UiBuilder.h"
#include "shell/AdsTest_Kest.h"
#include "shell/GamePlayTest_Kest.h"

using platform::Engine;
using platform::Object;
using platform::Ref;
using UiBuilder::Rect;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;
using Location = Adscaller_Kest::AdLocation;

namespace {

// Common start of both screens. The services come first, so they exist before any component of the
// screen is added. The title's pivot is its upper left corner, so the offset (24, -20) is a margin
// from the canvas corner.
Object& Canvas(Engine& engine, const char* title) {
  BuildBootScene(engine);  // the services, if the app opened here
  engine.CreateObject("TestCamera").AddComponent<platform::Camera>();
  Object& canvas = UiBuilder::Element(engine, nullptr, "Canvas", {Anchors::Centre, {0, 0}, {1280, 720}});
  UiBuilder::Label(engine, &canvas, "TestTitle", {Anchors::TopLeft, {24, -20}, {620, 60}, {0, 1}}, title,
                   40.0f)
      .color = Colors::Highlight;
  return canvas;
}

// A button named after the operation of `T` it calls.
template <class T>
void TestButton(Engine& engine, Object& parent, Ref<T> target, const char* operation, void (T::*call)(),
                const Rect& rect, const char* caption, glm::vec4 color = Colors::Secondary) {
  // The handler keeps a Ref and a member pointer instead of a raw object pointer, so a press after
  // the target has been destroyed does nothing. The operation's name also becomes the name of the
  // button object.
  UiBuilder::Button(engine, &parent, operation, rect, caption, color, [target, call] {
    if (T* t = target.Get()) (t->*call)();
  });
}

// A panel of the test screen with its placement: a card with a caption.
Object& PlacementPanel(Engine& engine, Object& canvas, const char* name, const char* caption, Location kind,
                       const Rect& rect) {
  Object& panel = UiBuilder::Panel(engine, &canvas, name, rect, Colors::Panel).GetObject();
  // The caption is 40 narrower than its panel: a width of 700 gives 660.
  UiBuilder::Label(engine, &panel, std::string(name) + " Caption",
                   {Anchors::Top, {0, -30}, {rect.size.x - 40, 56}, {0.5f, 1}}, caption, 36.0f);
  AddAdPlacement(engine, panel, kind);
  return panel;
}

// A native ad laid out by the game: picture, headline, body, call to action, ad-choices mark.
void NativeAdPanel(Engine& engine, Object& parent) {
  // The controller sits on this outer area and the visible panel is a child of it, so switching
  // the panel off leaves the controller's object active.
  Object& area = UiBuilder::Element(engine, &parent, "NativeAdArea", {Anchors::Centre, {0, -50}, {600, 300}});
  auto* native = area.AddComponent<Native_AdsController>();
  Object& panel = UiBuilder::Panel(engine, &area, "NativeAdPanel", {Anchors::Centre, {0, 0}, {600, 300}},
                                   {0.96f, 0.97f, 1.0f, 1.0f})
                      .GetObject();
  native->nativePanel = &panel;
  // A backing for the picture: it shows as a frame, 10 wide at the sides and 15 above and below
  // the image added next.
  UiBuilder::Panel(engine, &panel, "NativeAdArt", {Anchors::Left, {16, 20}, {240, 180}, {0, 0.5f}},
                   Colors::Secondary);
  native->mainImage = &UiBuilder::Panel(engine, &panel, "NativeAdImage",
                                        {Anchors::Left, {26, 20}, {220, 150}, {0, 0.5f}}, Colors::White, "");
  native->adChoice =
      &UiBuilder::Panel(engine, &panel, "NativeAdChoices", {Anchors::TopRight, {-10, -10}, {32, 32}, {1, 1}},
                        Colors::White, "ad:choices");
  native->headline = &UiBuilder::Label(engine, &panel, "NativeAdHeadline",
                                       {Anchors::TopRight, {-20, -40}, {310, 56}, {1, 1}}, "", 34.0f);
  native->headline->color = Colors::Panel;
  native->mainBodyText = &UiBuilder::Label(
      engine, &panel, "NativeAdBody", {Anchors::Right, {-20, 10}, {310, 110}, {1, 0.5f}}, "", 24.0f, false);
  native->mainBodyText->color = Colors::Panel;
  Object& cta = UiBuilder::Panel(engine, &panel, "NativeAdCallToAction",
                                 {Anchors::Bottom, {0, 14}, {560, 60}, {0.5f, 0}}, Colors::Primary, "button")
                    .GetObject();
  native->text_btn = &UiBuilder::Label(engine, &cta, "NativeAdCallToActionText",
                                       {Anchors::Centre, {0, 0}, {540, 56}}, "", 30.0f);
}

}  // namespace

void BuildAdsTestScene(Engine& engine) {
  Object& canvas = Canvas(engine, "Ads test screen");
  auto* screen = canvas.AddComponent<AdsTest_Kest>();
  Ref<AdsTest_Kest> ref = screen;
  TestButton(engine, canvas, ref, "BtnMainMenu", &AdsTest_Kest::BtnMainMenu,
             {Anchors::TopLeft, {24, -100}, {220, 88}, {0, 1}}, "Menu");
  TestButton(engine, canvas, ref, "BtnSelection", &AdsTest_Kest::BtnSelection,
             {Anchors::TopLeft, {264, -100}, {220, 88}, {0, 1}}, "Selection");
  TestButton(engine, canvas, ref, "BtnGamePlay", &AdsTest_Kest::BtnGamePlay,
             {Anchors::TopLeft, {504, -100}, {220, 88}, {0, 1}}, "GamePlay", Colors::Primary);

  // Both panels use this one rectangle and so cover the same spot, which means only one should be
  // active at a time. The selection panel starts off, leaving the menu panel on view.
  const Rect panelRect{Anchors::BottomLeft, {24, 24}, {700, 480}, {0, 0}};
  Object& menu =
      PlacementPanel(engine, canvas, "MainMenuPannel", "Main menu panel", Location::MainMenu, panelRect);
  NativeAdPanel(engine, menu);
  Object& selection =
      PlacementPanel(engine, canvas, "selectionPannel", "Selection panel", Location::Selection, panelRect);
  selection.SetActive(false);
  screen->MainMenuPannel = &menu;
  screen->selectionPannel = &selection;

  // One button per ad call, two columns on the right.
  Object& tests = UiBuilder::Panel(engine, &canvas, "TestAdsPanel",
                                   {Anchors::BottomRight, {-24, 24}, {500, 600}, {1, 0}}, Colors::Panel)
                      .GetObject();
  auto* caller = tests.AddComponent<Test_AdsCaller>();
  // The controller was created by NativeAdPanel above. That call has to come before this search,
  // or there would be nothing to find.
  caller->native_AdsController = menu.GetComponentInChildren<Native_AdsController>(true);
  Ref<Test_AdsCaller> test = caller;
  // Ties a button's name and caption to the method it calls, so a new ad call needs a row in the
  // table and a loop bound that includes it.
  struct Entry {
    const char* operation;
    void (Test_AdsCaller::*call)();
    const char* caption;
  };
  const Entry entries[] = {
      {"TestNetworkAInterstitial", &Test_AdsCaller::TestNetworkAInterstitial, "A inter"},
      {"TestNetworkARewardedVideo", &Test_AdsCaller::TestNetworkARewardedVideo, "A reward"},
      {"TestNetworkBInterstitial", &Test_AdsCaller::TestNetworkBInterstitial, "B inter"},
      {"TestNetworkBRewarded", &Test_AdsCaller::TestNetworkBRewarded, "B reward"},
      {"TestNetworkCInterstitial", &Test_AdsCaller::TestNetworkCInterstitial, "C inter"},
      {"TestNetworkCRewarded", &Test_AdsCaller::TestNetworkCRewarded, "C reward"},
      {"BannerRequest", &Test_AdsCaller::BannerRequest, "Banner"},
      {"NativeAdsCall", &Test_AdsCaller::NativeAdsCall, "Native"},
  };
  for (int i = 0; i < 8; ++i) {
    // Even entries go left and odd ones right, while i / 2 drops the remainder and gives the row.
    // Entry 5 lands at x = 120, y = 210 - 260 = -50. Steps of 240 and 130 leave gaps of 20 and 30
    // between the 220 by 100 buttons.
    const float x = i % 2 == 0 ? -120.0f : 120.0f;
    const float y = 210.0f - 130.0f * static_cast<float>(i / 2);
    TestButton(engine, tests, test, entries[i].operation, entries[i].call,
               {Anchors::Centre, {x, y}, {220, 100}}, entries[i].caption);
  }
}

void BuildGamePlayTestScene(Engine& engine) {
  Object& canvas = Canvas(engine, "Gameplay test screen");
  auto* screen = canvas.AddComponent<GamePlayTest_Kest>();
  Ref<GamePlayTest_Kest> ref = screen;

  // Holds the in-play text and buttons in one object, so they can be shown or hidden together.
  Object& gameOn = UiBuilder::Element(engine, &canvas, "gameOn", {Anchors::Centre, {0, 0}, {1280, 720}});
  UiBuilder::Label(engine, &gameOn, "gameOnText", {Anchors::Centre, {0, 120}, {700, 80}}, "In play", 56.0f);
  TestButton(engine, gameOn, ref, "btnPause", &GamePlayTest_Kest::btnPause,
             {Anchors::Centre, {-300, -60}, {260, 100}}, "Pause");
  TestButton(engine, gameOn, ref, "btnGameOver", &GamePlayTest_Kest::btnGameOver,
             {Anchors::Centre, {0, -60}, {260, 100}}, "Game over", Colors::Fail);
  TestButton(engine, gameOn, ref, "btnGameSuccess", &GamePlayTest_Kest::btnGameSuccess,
             {Anchors::Centre, {300, -60}, {260, 100}}, "Success", Colors::Primary);
  screen->gameOn = &gameOn;

  struct Result {
    const char* name;
    const char* title;
    glm::vec4 color;
    Location kind;
    // Points to the screen's field that will hold this card, which lets one loop fill three
    // different fields.
    Ref<Object> GamePlayTest_Kest::*field;
  };
  const Result results[] = {
      {"pasuePannel", "Paused", Colors::White, Location::Pause, &GamePlayTest_Kest::pasuePannel},
      {"gameOverPannel", "Game over", Colors::Fail, Location::GameEnd, &GamePlayTest_Kest::gameOverPannel},
      {"gameSuccessPannel", "Success", Colors::Primary, Location::GameEnd,
       &GamePlayTest_Kest::gameSuccessPannel},
  };
  // Every card gets the same two buttons bound to the same methods, so the call itself does not
  // tell the component which card was used. Both ending cards use the GameEnd location; the pause
  // card has its own.
  for (const Result& r : results) {
    Object& panel = UiBuilder::Card(engine, canvas, r.name, r.title, r.color);
    AddAdPlacement(engine, panel, r.kind);
    TestButton(engine, panel, ref, "btnBack", &GamePlayTest_Kest::btnBack,
               {Anchors::Centre, {-140, -60}, {240, 100}}, "Back");
    TestButton(engine, panel, ref, "btnBackMainMenu", &GamePlayTest_Kest::btnBackMainMenu,
               {Anchors::Centre, {140, -60}, {240, 100}}, "Main menu");
    // For the first row this amounts to screen->pasuePannel = &panel.
    screen->*r.field = &panel;
  }
}
