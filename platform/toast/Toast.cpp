/*
 * Builds a toast as a small tree of UI objects: a root canvas, a pill under it and the words
 * inside the pill. The root carries a ToastView holding the message and its time limit, and that
 * component is also how the toast is found again, both to replace it and to report its text.
 */
#include "platform/toast/Toast.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

constexpr const char* kObjectName = "Toast";

// The pivot equals the anchor, so a rectangle anchored at the bottom centre is also held by its
// own bottom centre and grows upwards from there.
Object& WithRect(Object& object, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  auto* rect = object.AddComponent<RectTransform>();
  rect->anchor = anchor;
  rect->pivot = anchor;
  rect->offset = offset;
  rect->size = size;
  return object;
}

}  // namespace

void ToastView::Update() {
  shown_ += GetEngine().time.unscaledDeltaTime;
  if (shown_ >= seconds) GetObject().Destroy();
}

void Toast::Show(Engine& engine, const std::string& text, double seconds) {
  for (const auto& object : engine.Objects())
    if (object->GetComponent<ToastView>()) object->Destroy();

  Engine::BuildScope scope(engine);
  // A root fills the screen (it is a canvas); the pill sits in it above the bottom edge.
  Object& root = WithRect(engine.CreateObject(kObjectName), {0.5f, 0.5f}, {0, 0}, {1280, 720});
  root.GetComponent<RectTransform>()->sortingOrder = kSortingOrder;
  root.DontDestroyOnLoad();
  auto* view = root.AddComponent<ToastView>();
  view->text = text;
  view->seconds = seconds;
  // The pill fits the text: about half an em per character at 30 pixels.
  const float width = std::min(1200.0f, 80.0f + 16.0f * static_cast<float>(text.size()));
  // Twenty bytes of text give a pill 400 wide; from 70 bytes on the width stays at 1200.
  Object& pill =
      WithRect(engine.CreateObject("ToastPill", &root.GetTransform()), {0.5f, 0.0f}, {0, 210}, {width, 64});
  auto* background = pill.AddComponent<Image>();
  background->sprite = "pill";
  background->color = {0.08f, 0.1f, 0.14f, 0.92f};
  Object& words = WithRect(engine.CreateObject("ToastText", &pill.GetTransform()), {0.5f, 0.5f}, {0, 0},
                           {width - 40, 56});
  auto* label = words.AddComponent<Text>();
  label->text = text;
  label->fontSize = 30.0f;
}

std::string Toast::Showing(Engine& engine) {
  // A replaced toast can still be listed while its destruction is pending, so it is skipped here.
  for (const auto& object : engine.Objects())
    if (auto* view = object->GetComponent<ToastView>(); view && !object->IsDestroyPending())
      return view->text;
  return {};
}

}  // namespace platform
