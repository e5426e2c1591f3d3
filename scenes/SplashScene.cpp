/*
 * Builds the opening screen: the shared services, a camera, a full-size panel with badge, title
 * and tagline, and a SceneSwitch_Kest component that holds the display time. Nothing here waits or
 * changes the scene itself; it only sets the time on that component.
 */
#include "scenes/SplashScene.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BootScene.h"
#include "scenes/DeploySettings.h"
#include "scenes/UiBuilder.h"
#include "shell/SceneSwitch_Kest.h"

using platform::Object;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

void BuildSplashScene(platform::Engine& engine) {
  BuildBootScene(engine);
  engine.CreateObject("SplashCamera").AddComponent<platform::Camera>();
  Object& canvas = UiBuilder::Element(engine, nullptr, "Canvas", {Anchors::Centre, {0, 0}, {1280, 720}});
  Object& splash = UiBuilder::Panel(engine, &canvas, "SplashPanel", {Anchors::Centre, {0, 0}, {1280, 720}},
                                    {0.06f, 0.09f, 0.14f, 1.0f}, "solid")
                       .GetObject();
  UiBuilder::Panel(engine, &splash, "SplashBadge", {Anchors::Centre, {0, 70}, {220, 220}}, Colors::Highlight,
                   "circle");
  // Uses the badge's rectangle so the letter lies over the disc, and the background's colour so it
  // looks cut out of it.
  UiBuilder::Label(engine, &splash, "SplashBadgeLetter", {Anchors::Centre, {0, 70}, {220, 220}}, "P", 150.0f)
      .color = {0.06f, 0.09f, 0.14f, 1.0f};
  platform::Text& splashTitle =
      UiBuilder::Localize(UiBuilder::Label(engine, &splash, "SplashTitle",
                                           {Anchors::Centre, {0, -110}, {900, 110}}, "VELMORA", 96.0f),
                          "brand.name");
  splashTitle.color = Colors::Highlight;
  UiBuilder::TitleGradient(splashTitle);
  UiBuilder::Localize(
      UiBuilder::Label(engine, &splash, "SplashTagline", {Anchors::Centre, {0, -190}, {900, 50}},
                       "Park it. Drive it. Own the city.", 30.0f, false),
      "splash.tagline");

  auto* timer = engine.CreateObject("SceneSwitch").AddComponent<SceneSwitch_Kest>();
  // The component takes a whole number, so the setting is rounded: 2.4 becomes 2, 2.5 becomes 3,
  // and 0.4 becomes 0.
  timer->time = static_cast<int32_t>(std::lround(DeploySettings::Current().splashSeconds));
}
