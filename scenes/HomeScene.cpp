#include "scenes/HomeScene.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "scenes/BootScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/UiBuilder.h"

namespace Colors = UiBuilder::Colors;

void BuildHomeScene(platform::Engine& engine) {
  // The services survive from the first scene; copies built here remove themselves.
  BuildBootScene(engine);

  // Until the menus exist: a title and a way back into a run of the stored choice.
  engine.CreateObject("MenuCamera").AddComponent<platform::Camera>();
  platform::Object& canvas =
      UiBuilder::Element(engine, nullptr, "Canvas", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
  UiBuilder::Panel(engine, &canvas, "Card", {{0.5f, 0.5f}, {0, 0}, {768, 460}}, Colors::Panel);
  UiBuilder::Label(engine, &canvas, "Title", {{0.5f, 0.5f}, {0, 130}, {700, 90}}, "Velmora", 72.0f)
      .color = Colors::Highlight;
  UiBuilder::Button(engine, &canvas, "Play", {{0.5f, 0.5f}, {0, -40}, {420, 120}}, "Play",
                    Colors::Primary, [&engine] {
                      engine.time.timeScale = 1.0f;  // a run left from its pause panel
                      engine.LoadScene(kGameplaySceneName);
                    });
}
