#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Text;
}
class DatabaseManager;

// Keeps a coin label equal to the balance. Screens still write their label
// after changing the balance themselves, but the balance also moves behind a
// screen's back (the store or a daily prize paying while the screen lies
// under a panel), so the label redraws whenever it is shown again and, while
// shown, whenever the store tells it the balance changed. No per-frame work.
class CoinBalanceText : public platform::Component {
 public:
  platform::Ref<platform::Text> m_text;  // the label on the same object

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(int balance);
  platform::Ref<DatabaseManager> listeningTo_;  // the store whose changes redraw the label
  int listener_ = 0;                            // its listener id while shown
};
