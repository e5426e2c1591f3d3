#pragma once

#include <cstdint>
#include <optional>

// The three ways to play, as the main menu stores them and a run reads them:
// free driving through the town, the city parking levels and the port levels.
// The numbers are the stored values (and what --mode takes).
enum class LevelMode : int32_t {
  Free = 0,
  City = 1,
  Port = 2,
};

// The mode a stored number names; none for a number no mode has.
inline std::optional<LevelMode> LevelModeFromStored(int32_t stored) {
  if (stored < static_cast<int32_t>(LevelMode::Free) || stored > static_cast<int32_t>(LevelMode::Port))
    return std::nullopt;
  return static_cast<LevelMode>(stored);
}

inline int32_t StoredValue(LevelMode mode) { return static_cast<int32_t>(mode); }
