/*
 * Runs a button's bindings, then blocks its whole panel while what they started is under way.
 * Click compares the engine's state before and after the bindings and records a new scene load or
 * screen takeover in a ClickHold on the panel, which later clicks there consult first.
 */
#include "platform/ui/Button.h"

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace platform {

namespace {

bool NamedAsPanel(const Object& object) {
  constexpr std::string_view kSuffix = "Panel";
  const std::string& name = object.Name();
  return name.size() >= kSuffix.size() &&
         name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

}  // namespace

// The nearest match going up wins, the button itself included; with no match it is the root
// object.
Object& PanelOf(Object& button) {
  Object* top = &button;
  for (Transform* t = &button.GetTransform(); t; t = t->Parent()) {
    Object& object = t->GetObject();
    if (NamedAsPanel(object)) return object;
    top = &object;
  }
  return *top;
}

bool ClickHold::Holds() const {
  if (!held_) return false;
  if (untilScreenReturned_ && GetEngine().ScreenTaken()) return true;
  // A load that no longer exists locks to null and holds nothing.
  const std::shared_ptr<const AsyncSceneLoad> load = load_.lock();
  return load && !load->isDone;
}

bool Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return false;
  Object& panel = PanelOf(GetObject());
  if (const ClickHold* hold = panel.GetComponent<ClickHold>(); hold && hold->Holds()) return false;

  Engine& engine = GetEngine();
  const bool screenWasTaken = engine.ScreenTaken();
  const std::shared_ptr<const AsyncSceneLoad> loadBefore = engine.PendingSceneLoad();
  Ref<Object> panelRef = &panel;
  // Copy: a binding may rebuild the button's bindings or load a scene.
  auto bindings = onClick;
  for (auto& binding : bindings) binding();

  // Only locals are used from here on, since a binding may have destroyed this button or its
  // panel.
  const std::shared_ptr<const AsyncSceneLoad> load = engine.PendingSceneLoad();
  // A load already pending before the click is not this click's doing and adds no hold.
  const bool switchStarted = load && load != loadBefore;
  const bool adStarted = !screenWasTaken && engine.ScreenTaken();
  Object* held = panelRef.Get();
  if (held && (switchStarted || adStarted)) {
    ClickHold* hold = held->GetComponent<ClickHold>();
    if (!hold) hold = held->AddComponent<ClickHold>();
    if (adStarted) hold->HoldWhileScreenTaken();
    if (switchStarted) hold->HoldUntilSwitched(load);
  }
  return true;
}

}  // namespace platform
