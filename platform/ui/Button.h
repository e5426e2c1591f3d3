#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

struct AsyncSceneLoad;

// A clickable button. Scene builders name a button's object after the
// operation its click calls ("Pause", "Restart"), so scripted input and tests
// can press it by name.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;

  // A click from a pointer, a touch or a script: runs the bindings when the
  // button is active, enabled and interactable and its panel is not held.
  // Returns whether it ran them.
  //
  // A click that starts a scene switch or puts a full-screen ad over the game
  // holds its panel (the nearest parent named "...Panel", else the top of
  // the button's tree): the panel takes no click until it is hidden and shown
  // again, or the switch or ad is over. A window lays its buttons out once a
  // frame, so a double tap, two fingers or a slow frame land a second click on
  // a panel the first one already left; it must not run the operation again.
  bool Click();
};

// The hold a click leaves on its panel (see Button::Click). Added to the panel
// the first time one of its clicks takes the screen.
class ClickHold : public Component {
 public:
  void HoldWhileScreenTaken() {
    held_ = true;
    untilScreenReturned_ = true;
  }
  void HoldUntilSwitched(std::weak_ptr<const AsyncSceneLoad> load) {
    held_ = true;
    load_ = std::move(load);
  }
  bool Holds() const;
  // Hiding the panel ends the hold: it takes clicks again once shown.
  void OnDisable() override { Release(); }

 private:
  void Release() {
    held_ = untilScreenReturned_ = false;
    load_.reset();
  }
  bool held_ = false;
  bool untilScreenReturned_ = false;
  std::weak_ptr<const AsyncSceneLoad> load_;
};

// The object whose clicks a click of `button` holds.
Object& PanelOf(Object& button);

}  // namespace platform
