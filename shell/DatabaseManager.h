#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shell/LevelMode.h"

namespace platform {
class PrefStore;
}

// The one component through which the game keeps the player's progress: coin
// balance, chosen mode, level and vehicle, unlocked levels and vehicles. The
// first one to wake becomes the shared instance and survives every scene
// change; later copies remove their objects. Only the balance and the mode are
// held in memory; everything else is read from the store when asked, so it is
// always current. No operation validates its argument.
class DatabaseManager : public platform::Component {
 public:
  // The shared store; empty until the first one wakes, and after it is destroyed.
  static platform::Ref<DatabaseManager> instance;

  int32_t coins = 0;             // authoritative balance while the app runs
  int32_t currentMode = 0;       // 0 free mode, 1 city levels, 2 port levels
  std::string moreGamesURL;      // opened by the main menu's more-games action
  std::string privacyPolicyURL;  // opened by the main menu's privacy action
  // A run opened straight from the command line (a development path that
  // skips the menus) plays the level it names, open or not; every other run
  // plays only levels the unlock value opens.
  bool anyLevelPlayable = false;

  void Awake() override;

  int32_t GetCoins() const { return coins; }
  // The balance stops at the ends of the 32-bit range (2147483647 and
  // -2147483648) instead of wrapping; no other lower bound: callers check
  // affordability first.
  void AddCoins(int32_t amount);
  void SubtractCoins(int32_t amount);
  // Told the new balance after every AddCoins and SubtractCoins, on the main
  // thread. A listener may remove listeners while it is told (those removed
  // are not told); one added then hears the next change. Returns an id for
  // RemoveCoinsListener; listeners belong to this instance.
  int AddCoinsListener(std::function<void(int32_t balance)> listener);
  void RemoveCoinsListener(int id);

  // 1 when vehicle `index` is owned, 0 otherwise (vehicle 0 has no key).
  int32_t GetVehicle(int32_t index) const;
  void SetVehicle(int32_t index);
  int32_t GetCurrentVehicle() const;
  void SetCurrentVehicle(int32_t index);

  // Highest playable level index of the mode; never below 0, whatever is stored.
  int32_t GetCityLevelsUnlocked() const;
  void SetCityLevelsUnlocked(int32_t value);
  int32_t GetPortLevelsUnlocked() const;
  void SetPortLevelsUnlocked(int32_t value);

  // Best stars (0..3) earned on `level` of the city or port mode; 0 for a
  // level never completed or free mode, which has no levels.
  int32_t GetLevelStars(LevelMode mode, int32_t level) const;
  // Stores `stars` for the level unless its best is already as high; returns
  // the best after the call. One write, of the mode's one key.
  int32_t RaiseLevelStars(LevelMode mode, int32_t level, int32_t stars);

  int32_t GetCurrentLevel() const;
  void SetCurrentLevel(int32_t index);

  // The mode held in memory; a "Mode" written behind the store's back is seen
  // only at the next app start.
  int32_t GetCurrentMode() const { return currentMode; }
  void SetCurrentMode(int32_t mode);
  // The stored mode as a LevelMode; a number no mode has plays free mode.
  LevelMode GetLevelMode() const { return LevelModeFromStored(currentMode).value_or(LevelMode::Free); }
  // The unlock value of a mode with levels (city or port); free mode has none (0, never written).
  int32_t GetLevelsUnlocked(LevelMode mode) const;
  void SetLevelsUnlocked(LevelMode mode, int32_t value);
  // Whether `level` of `mode` may start: at most the unlock value (or any
  // level, on a run the command line opened).
  bool LevelIsOpen(LevelMode mode, int32_t level) const;

  // Pass-throughs to the preference store for any key.
  int32_t GetGenericInt(std::string_view key) const;
  void SetGenericInt(std::string_view key, int32_t value);
  float GetGenericFloat(std::string_view key) const;
  void SetGenericFloat(std::string_view key, float value);
  std::string GetGenericString(std::string_view key) const;
  void SetGenericString(std::string_view key, std::string_view value);

 private:
  platform::PrefStore& Store() const;
  void TellCoinsListeners();

  std::vector<std::pair<int, std::function<void(int32_t)>>> coinsListeners_;
  int nextCoinsListener_ = 1;
};
