#include "shell/CoinBalanceText.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "shell/DatabaseManager.h"

void CoinBalanceText::Awake() { m_text = GetObject().GetComponent<platform::Text>(); }

void CoinBalanceText::OnEnable() { Show(); }

void CoinBalanceText::Update() {
  const DatabaseManager* db = DatabaseManager::instance.Get();
  if (db && db->GetCoins() != shown_) Show();
}

void CoinBalanceText::Show() {
  const DatabaseManager* db = DatabaseManager::instance.Get();
  platform::Text* label = m_text.Get();
  if (!db || !label) return;
  shown_ = db->GetCoins();
  label->text = std::to_string(db->GetCoins());
}
