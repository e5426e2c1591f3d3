#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shell/LocalizationData.h"

namespace platform {
class Dropdown;
class Engine;
}  // namespace platform

// The scene's holder of the localisation table and of the current language.
// Each one created becomes the shared instance and starts in English (the
// language is not stored). Picking a language in its dropdown tells every
// enabled label at once. Labels (LocalizedText) are the only readers.
//
// The shared instance belongs to its scene, but what it knew outlives it: when
// its scene goes, the table and the language stay with the engine, and labels
// built before the next manager is created (the gameplay scene has none) read
// from them, so a run is played in the language the menu was left in.
class LocalizationManager : public platform::Component {
 public:
  using OnLanguageChange = std::function<void()>;

  // The listeners to tell when the language changes: exactly the labels that
  // are enabled right now, in any scene, in the order they registered.
  class LanguageChangeEvent {
   public:
    int Add(OnLanguageChange listener);  // returns a handle for Remove
    void Remove(int handle);
    // Tells every listener; one removed by an earlier one is skipped.
    void Invoke() const;
    size_t Count() const { return listeners_.size(); }

   private:
    bool Has(int handle) const;
    std::vector<std::pair<int, OnLanguageChange>> listeners_;
    int next_ = 1;
  };
  static LanguageChangeEvent onLanguageChange;
  static platform::Ref<LocalizationManager> instance;

  platform::Ref<platform::Dropdown> dropdown;  // its selected index chooses the language
  std::map<std::string, std::vector<std::string>, std::less<>> localData;
  LocalizationData localizationData;
  int32_t currentLanguage = 0;  // a `Languages` value

  // Creation: becomes the instance, loads "LocalizationData", English.
  void Awake() override;
  void OnDestroy() override;

  // The translation of `key` in the current language; empty when the key is
  // not in the table or has no text for that language.
  std::string GetLocalizedData(std::string_view key) const;
  // Applies the dropdown's selection (indices beyond the five languages
  // change nothing) and tells every listener, changed or not.
  void ChangeLanguage();

  // What a label reads: the live shared manager's translation, else what the
  // last one left when its scene went, else empty (no manager yet: labels
  // keep their authored English).
  static std::string Translate(platform::Engine& engine, std::string_view key);
  static int32_t CurrentLanguage(platform::Engine& engine);
};
