/*
 * Resolves, prepares and locks the data folder before opening the log and the store in it. Each
 * failing step returns what was gathered so far, with prefs still null for the caller to test.
 */
#include "app/PlayerData.h"

#include "platform/device/DataDirectory.h"
#include "platform/device/Log.h"
#include "platform/prefs/SqlitePrefStore.h"

PlayerData OpenPlayerData(const std::string& dataDirFlag, std::string& error) {
  PlayerData data;
  data.directory = platform::ResolveDataDirectory(dataDirFlag);
  if (!platform::PrepareDataDirectory(data.directory, error)) return data;
  data.lock = platform::DataDirectoryLock::Acquire(data.directory, error);
  if (!data.lock) return data;
  platform::Log::OpenFile(data.directory / "velmora.log");
  std::string storeError;
  data.prefs = platform::SqlitePrefStore::Open(data.directory / "prefs.sqlite3", &storeError);
  if (!data.prefs) error = storeError;
  return data;
}
