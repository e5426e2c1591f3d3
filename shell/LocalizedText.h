#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Text;
}

// Makes the text label on its object show the table's translation of `key`
// in the current language. An enabled label follows every change of language
// at once; a disabled one catches up when it is enabled again. A missing key
// or an empty translation leaves the label as it is, so it never goes blank.
class LocalizedText : public platform::Component {
 public:
  std::string key;                       // the table key; set in the scene
  platform::Ref<platform::Text> m_text;  // the label on the same object
  int32_t lastSavedLanguage = 0;         // the language when this label was created
  // Put in place of every "{0}" of the translation: a name from the content
  // that a fixed sentence carries ("Buy the {0}"). Empty: the text as it is.
  std::string argument;
  std::string argument1;  // the same for every "{1}" (a price in a question)

  // New arguments for a label whose sentence is about what is on show now;
  // shown at once in the current language.
  void SetArguments(std::string first, std::string second = "");

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLanguageChange();
  // Shows another entry of the table from now on; `english` stands in while
  // no table has been read (a run started straight from the command line).
  void Retarget(std::string newKey, const std::string& english);

 private:
  void Show(const std::string& translation);
  std::string authored_;  // the label's text as the scene wrote it: the sentence without a table
  int listener_ = 0;      // registration with LocalizationManager::onLanguageChange
};
