#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/DataDirectoryLock.h"
#include "platform/prefs/PrefStore.h"

// The player's data folder, prepared and locked for this process, and the
// preference store in it. The lock must outlive every use of the store.
struct PlayerData {
  std::filesystem::path directory;
  std::unique_ptr<platform::DataDirectoryLock> lock;
  std::unique_ptr<platform::PrefStore> prefs;
};

// Resolves and prepares the data folder (flag, environment, default), locks it
// and opens prefs.sqlite3 there. On failure returns no store and a message in
// `error`; when another copy of the game holds the folder, neither the log nor
// the store is touched.
PlayerData OpenPlayerData(const std::string& dataDirFlag, std::string& error);
