/*
 * Draws the balance once on enable, then on each change the store pushes. A label enabled before
 * any store exists stays unsubscribed until it is next enabled.
 */
#include "shell/CoinBalanceText.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"

void CoinBalanceText::Awake() { m_text = GetObject().GetComponent<platform::Text>(); }

void CoinBalanceText::OnEnable() {
  DatabaseManager* db = DatabaseManager::instance.Get();
  if (!db) return;
  Show(db->GetCoins());
  listeningTo_ = db;
  listener_ = db->AddCoinsListener([self = platform::Ref<CoinBalanceText>(this)](int32_t balance) {
    if (self) self->Show(balance);
  });
}

void CoinBalanceText::OnDisable() {
  // Ids mean something only to the store that issued them, hence listeningTo_.
  if (DatabaseManager* db = listeningTo_.Get()) db->RemoveCoinsListener(listener_);
  listeningTo_ = nullptr;
  listener_ = 0;
}

void CoinBalanceText::Show(int balance) {
  if (platform::Text* label = m_text.Get()) label->text = std::to_string(balance);
}
