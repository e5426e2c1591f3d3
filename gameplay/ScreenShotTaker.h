#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

// A development aid: a key (or a button calling TakeScreenShot) saves the
// screen at twice its resolution as "<number>.png" in the player's data
// folder, numbered on from the store's "ssNo" so no shot overwrites another.
class ScreenShotTaker : public platform::Component {
 public:
  int32_t ssNo = 0;       // number of the next shot taken by key
  std::string key = "A";  // the key that takes a shot
  static constexpr int kSuperSize = 2;

  void Start() override;
  void Update() override;
  // Counts on first, then saves under the new number.
  void TakeScreenShot();

 private:
  void Capture(int32_t number);
};
