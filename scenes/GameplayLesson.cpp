// The first lesson's prompt: a dark strip across the top of the HUD, under
// the timer, with what to do in large letters, the control that does it on
// this device beneath, and how far through the lesson the player is.
#include "gameplay/FirstLesson.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GameplaySceneParts.h"

namespace GameplayScene {

using platform::Engine;
using platform::Object;
namespace Anchors = UiBuilder::Anchors;
namespace Colors = UiBuilder::Colors;

void BuildLessonPrompt(Engine& engine, Object& hud, GameManager& game) {
  Object& holder = UiBuilder::Element(engine, &hud, "FirstLesson", {Anchors::Centre, {0, 0}, {1280, 720}});
  auto* lesson = holder.AddComponent<FirstLesson>();
  game.lesson = lesson;
  Object& panel = UiBuilder::Panel(engine, &holder, "LessonPromptPanel",
                                   {Anchors::Top, {0, -190}, {760, 132}}, Colors::Panel)
                      .GetObject();
  lesson->promptText = &UiBuilder::Localize(
      UiBuilder::Label(engine, &panel, "LessonPromptText", {Anchors::Centre, {0, 22}, {720, 56}},
                       FirstLesson::PromptOf(FirstLesson::Step::Accelerate), 38.0f),
      "lesson.accelerate");
  lesson->promptText->color = Colors::Highlight;
  lesson->controlText = &UiBuilder::Localize(
      UiBuilder::Label(engine, &panel, "LessonControlText", {Anchors::Centre, {0, -30}, {720, 40}},
                       "Hold W or the Up arrow", 26.0f, false),
      "lesson.key.accelerate");
  lesson->stepText = &UiBuilder::Label(engine, &panel, "LessonStepText",
                                       {Anchors::TopRight, {-44, -20}, {80, 28}}, "1 / 6", 20.0f, false);
  lesson->promptPanel = &panel;
  panel.SetActive(false);
}

}  // namespace GameplayScene
