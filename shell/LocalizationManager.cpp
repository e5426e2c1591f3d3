/*
 * Turns a key into text for the current language and announces each language choice to the labels.
 * Awake fills a map from the loaded items, and Translate reads it through the shared instance
 * while one lives, otherwise from the table that OnDestroy moved into an engine system.
 * ChangeLanguage sets the index first and runs the listeners second, because they call back into
 * Translate and must find the new language there.
 */
#include "shell/LocalizationManager.h"

#include "platform/core/Engine.h"
#include "platform/ui/Dropdown.h"
#include "shell/Languages.h"

platform::Ref<LocalizationManager> LocalizationManager::instance;
LocalizationManager::LanguageChangeEvent LocalizationManager::onLanguageChange;

namespace {

using Table = std::map<std::string, std::vector<std::string>, std::less<>>;

// The table and language of the last shared manager, kept by the engine after
// that manager's scene is gone. One per engine: an engine is one run of the app.
struct LocalizationLeftover : platform::EngineSystem {
  Table localData;
  int32_t currentLanguage = 0;
};

// The index is checked at both ends before it is used: a row of two texts asked for language 4
// gives an empty string, just as an unknown key does.
std::string Lookup(const Table& table, std::string_view key, int32_t language) {
  auto it = table.find(key);
  if (it == table.end() || language < 0 || static_cast<size_t>(language) >= it->second.size()) return {};
  return it->second[static_cast<size_t>(language)];
}

}  // namespace

// ============================================================================
// Listeners
// ============================================================================

int LocalizationManager::LanguageChangeEvent::Add(OnLanguageChange listener) {
  // Handles count up from 1, so the 0 that a label holds while unregistered matches no entry.
  const int handle = next_++;
  listeners_.emplace_back(handle, std::move(listener));
  return handle;
}

void LocalizationManager::LanguageChangeEvent::Remove(int handle) {
  std::erase_if(listeners_, [&](const auto& entry) { return entry.first == handle; });
}

bool LocalizationManager::LanguageChangeEvent::Has(int handle) const {
  for (const auto& entry : listeners_)
    if (entry.first == handle) return true;
  return false;
}

void LocalizationManager::LanguageChangeEvent::Invoke() const {
  // A copy: a label's refresh may enable or disable other labels.
  const auto listeners = listeners_;
  // Has looks in the live list, so a listener removed during the loop is skipped although the copy
  // still holds it. One added during the loop waits for the next Invoke.
  for (const auto& [handle, listener] : listeners)
    if (Has(handle)) listener();
}

// ============================================================================
// Manager
// ============================================================================

void LocalizationManager::Awake() {
  instance = this;
  localizationData = LoadLocalizationData();
  localData.clear();
  for (const LocalizationItem& item : localizationData.localizationItems)
    localData.emplace(item.key, item.values);
  currentLanguage = static_cast<int32_t>(Languages::English);
}

void LocalizationManager::OnDestroy() {
  // Only the holder of the shared slot hands its table over. A manager replaced by a later Awake
  // returns here and leaves any earlier leftover as it was.
  if (instance.Get() != this) return;
  platform::Engine& engine = GetEngine();
  auto* leftover = engine.GetSystem<LocalizationLeftover>();
  if (!leftover) leftover = &engine.AddSystem<LocalizationLeftover>();
  leftover->localData = std::move(localData);
  leftover->currentLanguage = currentLanguage;
}

std::string LocalizationManager::GetLocalizedData(std::string_view key) const {
  return Lookup(localData, key, currentLanguage);
}

void LocalizationManager::ChangeLanguage() {
  // Without a dropdown the language stays as it is, and the listeners still run.
  const int v = dropdown ? dropdown->Value() : currentLanguage;
  if (v >= 0 && v < kLanguageCount) currentLanguage = v;
  onLanguageChange.Invoke();
}

std::string LocalizationManager::Translate(platform::Engine& engine, std::string_view key) {
  if (const LocalizationManager* live = instance.Get()) return live->GetLocalizedData(key);
  if (const auto* leftover = engine.GetSystem<LocalizationLeftover>())
    return Lookup(leftover->localData, key, leftover->currentLanguage);
  return {};
}

int32_t LocalizationManager::CurrentLanguage(platform::Engine& engine) {
  // Asks in the same order as Translate, so the number a label saves belongs to the table its text
  // came from.
  if (const LocalizationManager* live = instance.Get()) return live->currentLanguage;
  if (const auto* leftover = engine.GetSystem<LocalizationLeftover>()) return leftover->currentLanguage;
  return static_cast<int32_t>(Languages::English);
}
