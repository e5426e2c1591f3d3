/*
 * Draws the loading screen from flat coloured shapes and labels, and attaches the LoadingScreen
 * component that shows the progress. The picture goes in before the title, tip and bar, because
 * later children lie over earlier ones. The component receives the bar and the percentage label,
 * and the finished panel is handed back inactive for the caller to pass to the screens that start
 * a load.
 */
#include "scenes/LoadingPanel.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"
#include "shell/LoadingScreen.h"

using platform::Object;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

namespace {

constexpr glm::vec2 kFull{1280, 720};
constexpr glm::vec4 kNight{0.11f, 0.2f, 0.36f, 1.0f};
constexpr glm::vec4 kDusk{0.96f, 0.56f, 0.32f, 1.0f};
constexpr glm::vec4 kRoad{0.2f, 0.21f, 0.24f, 1.0f};

// A road running into the distance under an evening sky, drawn from flat shapes.
void Picture(platform::Engine& engine, Object& panel) {
  UiBuilder::Panel(engine, &panel, "LoadingSky", {Anchors::Centre, {0, 0}, kFull}, kNight, "solid");
  UiBuilder::Panel(engine, &panel, "LoadingSun", {Anchors::Bottom, {0, 300}, {260, 260}},
                   {1.0f, 0.82f, 0.4f, 1.0f}, "circle");
  // Added after the sun and before the road, so the sun seems to sink behind it. At 1600 wide,
  // horizon and road reach 160 past each side of the 1280 picture.
  UiBuilder::Panel(engine, &panel, "LoadingHorizon", {Anchors::Bottom, {0, 250}, {1600, 90}}, kDusk, "solid");
  UiBuilder::Panel(engine, &panel, "LoadingRoad", {Anchors::Bottom, {0, 100}, {1600, 220}}, kRoad, "solid");
  // Seven dashes run from x = -540 to 540, 180 apart and 90 wide, so each gap is as long as a
  // dash.
  for (int i = 0; i < 7; ++i)
    UiBuilder::Panel(engine, &panel, "LoadingLane" + std::to_string(i),
                     {Anchors::Bottom, {-540.0f + 180.0f * static_cast<float>(i), 150}, {90, 10}},
                     {1.0f, 0.85f, 0.3f, 0.8f}, "pill");
}

}  // namespace

Object& BuildLoadingPanel(platform::Engine& engine, Object& canvas) {
  Object& panel = UiBuilder::Element(engine, &canvas, "LoadingPanel", {Anchors::Centre, {0, 0}, kFull});
  // Blocks every tap while the next scene builds.
  panel.AddComponent<platform::Image>()->color = kNight;
  panel.GetComponent<platform::Image>()->sprite = "solid";
  Picture(engine, panel);
  platform::Text& loadingTitle =
      UiBuilder::Localize(UiBuilder::Label(engine, &panel, "LoadingTitle",
                                           {Anchors::Centre, {0, 200}, {900, 110}}, "VELMORA", 96.0f),
                          "brand.name");
  loadingTitle.color = Colors::Highlight;
  UiBuilder::TitleGradient(loadingTitle);
  UiBuilder::Localize(
      UiBuilder::Label(engine, &panel, "LoadingTip", {Anchors::Centre, {0, 115}, {1000, 50}},
                       "Tip: stop fully inside the bay to fill the parking gauge.", 30.0f, false),
      "loading.tip");
  Object& track = UiBuilder::Panel(engine, &panel, "LoadingTrack", {Anchors::Bottom, {0, 56}, {760, 56}},
                                   Colors::Panel, "pill")
                      .GetObject();
  // Smaller than the track by 24 across and 20 down, which leaves a border of 12 at the ends and
  // 10 above and below.
  auto& bar = UiBuilder::Panel(engine, &track, "LoadingBar", {Anchors::Centre, {0, 0}, {736, 36}},
                               Colors::Primary, "bar");
  // Starts empty to agree with the "0 %" text below.
  bar.SetFillAmount(0.0f);
  auto* screen = panel.AddComponent<LoadingScreen>();
  screen->progressBar = &bar;
  // The word is a fixed text; the count beneath it is the loading screen's.
  UiBuilder::Localize(UiBuilder::Label(engine, &panel, "LoadingLabel", {Anchors::Bottom, {0, 160}, {600, 44}},
                                       "Loading", 32.0f),
                      "loading.label");
  screen->progressText =
      &UiBuilder::Label(engine, &panel, "LoadingText", {Anchors::Bottom, {0, 118}, {600, 50}}, "0 %", 36.0f);
  panel.SetActive(false);
  return panel;
}
