#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {

class Engine;

// A short text message over everything, near the bottom of the screen, that
// goes by itself. A new toast replaces the one showing. It keeps time in real
// seconds, so it also goes while the game is paused, and it stays across
// scene changes.
namespace Toast {

inline constexpr double kShortSeconds = 2.0;
inline constexpr double kLongSeconds = 3.5;
inline constexpr int kSortingOrder = 1100;  // above full-screen ads

void Show(Engine& engine, const std::string& text, double seconds = kShortSeconds);
// The text on the screen now; empty when none.
std::string Showing(Engine& engine);

}  // namespace Toast

// The toast on the screen: removes its object when its time is up.
class ToastView : public Component {
 public:
  std::string text;
  double seconds = Toast::kShortSeconds;
  void Update() override;

 private:
  double shown_ = 0.0;
};

}  // namespace platform
