#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

// The player's data folder, prepared, and the preference store in it.
struct PlayerData {
  std::filesystem::path directory;
  std::unique_ptr<platform::PrefStore> prefs;
};

// Resolves and prepares the data folder (flag, environment, default) and opens
// prefs.sqlite3 there. On failure returns no store and a message in `error`.
PlayerData OpenPlayerData(const std::string& dataDirFlag, std::string& error);
