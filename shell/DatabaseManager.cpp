/*
 * Keeps progress in the preference store, with the balance and the mode also cached in memory:
 * Awake loads both, and their setters update memory first and the store right after. A balance
 * change runs in a fixed order (member, store, event, listeners), so whoever is told already finds
 * the new balance in memory and in the store. Level queries branch on the mode, since city and
 * port have their own unlock and stars keys while free mode has neither and answers 0.
 */
#include "shell/DatabaseManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "shell/GameEvents.h"
#include "shell/LevelStars.h"
#include "shell/PrefKeys.h"
#include "shell/Saturating.h"
#include "shell/StoredRange.h"

platform::Ref<DatabaseManager> DatabaseManager::instance;

void DatabaseManager::Awake() {
  // A copy that loses the claim leaves here with coins and currentMode still 0, so read them
  // through the shared instance.
  if (!platform::ClaimFirstInstance(instance, *this)) return;
  coins = Store().GetInt(PrefKeys::Coins);
  currentMode = Store().GetInt(PrefKeys::Mode);
  GetObject().DontDestroyOnLoad();
}

platform::PrefStore& DatabaseManager::Store() const { return GetEngine().Prefs(); }

void DatabaseManager::AddCoins(int32_t amount) {
  // At the limit the excess is lost: 2147483600 plus 100 gives 2147483647, and subtracting 100
  // again gives 2147483547, not the old balance.
  coins = SaturatingAdd(coins, amount);
  Store().SetInt(PrefKeys::Coins, coins);
  GameEvents::Emit("Coins", {{"balance", coins}});
  TellCoinsListeners();
}

void DatabaseManager::SubtractCoins(int32_t amount) {
  coins = SaturatingSubtract(coins, amount);
  Store().SetInt(PrefKeys::Coins, coins);
  GameEvents::Emit("Coins", {{"balance", coins}});
  TellCoinsListeners();
}

int DatabaseManager::AddCoinsListener(std::function<void(int32_t)> listener) {
  // Ids start at 1 and count upwards, so the 0 a label holds while not listening matches no entry.
  const int id = nextCoinsListener_++;
  coinsListeners_.emplace_back(id, std::move(listener));
  return id;
}

void DatabaseManager::RemoveCoinsListener(int id) {
  std::erase_if(coinsListeners_, [id](const auto& entry) { return entry.first == id; });
}

void DatabaseManager::TellCoinsListeners() {
  // By id, looked up afresh each time: a listener told of the balance may hide
  // a screen whose labels then stop listening, and those are not told. A
  // handful of labels, a few changes a run.
  std::vector<int> ids;
  ids.reserve(coinsListeners_.size());
  for (const auto& entry : coinsListeners_) ids.push_back(entry.first);
  for (int id : ids) {
    const auto it = std::find_if(coinsListeners_.begin(), coinsListeners_.end(),
                                 [id](const auto& entry) { return entry.first == id; });
    if (it == coinsListeners_.end()) continue;
    // The copy also matters when a listener adds another: the vector may reallocate and move the
    // stored function while it runs.
    const std::function<void(int32_t)> listener = it->second;  // it may remove itself
    // Reads the member afresh: if the first of two listeners raises 100 to 110, a nested round
    // tells both 110, then this round tells the second 110 again, never a stale 100.
    listener(coins);
  }
}

int32_t DatabaseManager::GetVehicle(int32_t index) const { return Store().GetInt(PrefKeys::Vehicle(index)); }
void DatabaseManager::SetVehicle(int32_t index) { Store().SetInt(PrefKeys::Vehicle(index), 1); }

int32_t DatabaseManager::GetCurrentVehicle() const { return Store().GetInt(PrefKeys::CurrentVehicle); }
void DatabaseManager::SetCurrentVehicle(int32_t index) { Store().SetInt(PrefKeys::CurrentVehicle, index); }

// Level 0 is always playable: a value below 0 (never written by the game)
// would lock the whole mode for good.
int32_t DatabaseManager::GetCityLevelsUnlocked() const {
  return HeldInRange(PrefKeys::LevelsUnlockedCity, Store().GetInt(PrefKeys::LevelsUnlockedCity), 0,
                     INT32_MAX);
}
void DatabaseManager::SetCityLevelsUnlocked(int32_t value) {
  Store().SetInt(PrefKeys::LevelsUnlockedCity, value);
}
int32_t DatabaseManager::GetPortLevelsUnlocked() const {
  return HeldInRange(PrefKeys::LevelsUnlockedPort, Store().GetInt(PrefKeys::LevelsUnlockedPort), 0,
                     INT32_MAX);
}
void DatabaseManager::SetPortLevelsUnlocked(int32_t value) {
  Store().SetInt(PrefKeys::LevelsUnlockedPort, value);
}

namespace {

// The mode's stars key, or empty for free mode (it has no levels).
std::string_view StarsKey(LevelMode mode) {
  return mode == LevelMode::City   ? PrefKeys::StarsCity
         : mode == LevelMode::Port ? PrefKeys::StarsPort
                                   : std::string_view{};
}

}  // namespace

int32_t DatabaseManager::GetLevelStars(LevelMode mode, int32_t level) const {
  const std::string_view key = StarsKey(mode);
  return key.empty() ? 0 : LevelStars::At(Store().GetString(key), level);
}

// With "31" stored, level 3 and 2 stars give "3102" and return 2; a later call with 1 star changes
// nothing and skips the write. The text grows to reach the level index, so pass only real levels.
int32_t DatabaseManager::RaiseLevelStars(LevelMode mode, int32_t level, int32_t stars) {
  const std::string_view key = StarsKey(mode);
  if (key.empty() || level < 0) return 0;
  const std::string stored = Store().GetString(key);
  const std::string raised = LevelStars::Raised(stored, level, stars);
  if (raised != stored) Store().SetString(key, raised);
  return LevelStars::At(raised, level);
}

bool DatabaseManager::LevelIsOpen(LevelMode mode, int32_t level) const {
  return anyLevelPlayable || level <= GetLevelsUnlocked(mode);
}

int32_t DatabaseManager::GetCurrentLevel() const { return Store().GetInt(PrefKeys::CurrentLevel); }
void DatabaseManager::SetCurrentLevel(int32_t index) { Store().SetInt(PrefKeys::CurrentLevel, index); }

void DatabaseManager::SetCurrentMode(int32_t mode) {
  currentMode = mode;
  Store().SetInt(PrefKeys::Mode, mode);
}

int32_t DatabaseManager::GetLevelsUnlocked(LevelMode mode) const {
  // A value outside the enumerators also falls through to the 0 below.
  switch (mode) {
    case LevelMode::City:
      return GetCityLevelsUnlocked();
    case LevelMode::Port:
      return GetPortLevelsUnlocked();
    case LevelMode::Free:
      break;
  }
  return 0;
}

// Overwrites rather than raises: setting 2 where 5 was stored closes levels 3 to 5, so compare
// with GetLevelsUnlocked first.
void DatabaseManager::SetLevelsUnlocked(LevelMode mode, int32_t value) {
  if (mode == LevelMode::City) SetCityLevelsUnlocked(value);
  if (mode == LevelMode::Port) SetPortLevelsUnlocked(value);
}

int32_t DatabaseManager::GetGenericInt(std::string_view key) const { return Store().GetInt(key); }
// Writing the coins or mode key this way leaves the cached member as it was, and the next AddCoins
// overwrites the stored balance from memory.
void DatabaseManager::SetGenericInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
float DatabaseManager::GetGenericFloat(std::string_view key) const { return Store().GetFloat(key); }
void DatabaseManager::SetGenericFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
std::string DatabaseManager::GetGenericString(std::string_view key) const { return Store().GetString(key); }
void DatabaseManager::SetGenericString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
