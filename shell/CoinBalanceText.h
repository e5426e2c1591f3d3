#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Text;
}

// Keeps a coin label equal to the balance. Screens still write their label
// after changing the balance themselves, but the balance also moves behind a
// screen's back (the store or a daily prize paying while the screen lies
// under a panel), so the label redraws whenever it is shown again and on any
// frame the balance differs from what it shows.
class CoinBalanceText : public platform::Component {
 public:
  platform::Ref<platform::Text> m_text;  // the label on the same object

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  int64_t shown_ = -1;  // the balance the label shows; -1 before the first draw
};
