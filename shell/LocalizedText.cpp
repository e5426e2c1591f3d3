/*
 * Turns a table key into the words on a label and keeps them current. Awake saves the label's own
 * text first; after that waking, a language change, new arguments and a new key each look up the
 * key and end in Show, which fills in the arguments and writes the label. The language listener is
 * held from OnEnable to OnDisable.
 */
#include "shell/LocalizedText.h"

#include <utility>

#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "shell/LocalizationManager.h"

void LocalizedText::Show(const std::string& translation) {
  // A label built hidden has not woken yet; the game may still retarget it.
  if (!m_text) m_text = GetObject().GetComponent<platform::Text>();
  platform::Text* label = m_text.Get();
  if (translation.empty() || !label) return;
  // Works on a copy: SetArguments may pass authored_, whose placeholders must survive for the next
  // arguments.
  std::string text = translation;
  const std::pair<const char*, const std::string*> slots[] = {{"{0}", &argument}, {"{1}", &argument1}};
  // The search resumes behind the inserted value, so an argument containing its own slot cannot
  // loop for ever: "Buy the {0}" with "Van" continues from 8 + 3 = 11.
  for (const auto& [slot, value] : slots)
    if (!value->empty())
      for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + value->size()))
        text.replace(at, 3, *value);
  label->text = std::move(text);
}

void LocalizedText::SetArguments(std::string first, std::string second) {
  argument = std::move(first);
  argument1 = std::move(second);
  const std::string translation = LocalizationManager::Translate(GetEngine(), key);
  Show(translation.empty() ? authored_ : translation);
}

void LocalizedText::Awake() {
  m_text = GetObject().GetComponent<platform::Text>();
  // Has to happen before Show, which overwrites the label.
  if (const platform::Text* label = m_text.Get()) authored_ = label->text;
  Show(LocalizationManager::Translate(GetEngine(), key));
  lastSavedLanguage = LocalizationManager::CurrentLanguage(GetEngine());
}

void LocalizedText::OnEnable() {
  platform::Ref<LocalizedText> self = this;
  // The listener captures a Ref, not this, so a call that finds the label gone does nothing.
  listener_ = LocalizationManager::onLanguageChange.Add([self] {
    if (LocalizedText* label = self.Get()) label->OnLanguageChange();
  });
  if (lastSavedLanguage != LocalizationManager::CurrentLanguage(GetEngine())) OnLanguageChange();
}

void LocalizedText::OnDisable() {
  LocalizationManager::onLanguageChange.Remove(listener_);
  listener_ = 0;
}

// lastSavedLanguage stays at the language of creation, as it always has: a
// label re-enabled later refreshes once more, which shows the same text.
void LocalizedText::OnLanguageChange() { Show(LocalizationManager::Translate(GetEngine(), key)); }

void LocalizedText::Retarget(std::string newKey, const std::string& english) {
  key = std::move(newKey);
  const std::string translation = LocalizationManager::Translate(GetEngine(), key);
  Show(translation.empty() ? english : translation);
}
