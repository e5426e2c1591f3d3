#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Preferences in one SQLite file, normally <dataDir>/prefs.sqlite3. Every row is
// loaded at open and reads are served from memory; every write goes to the file
// first, in its own committed transaction (or in its batch's one), so the file
// stays the truth on the next launch. Assumes one game process owns the file: the app locks the data
// folder before it opens the store (see DataDirectoryLock).
class SqlitePrefStore final : public PrefStore {
 public:
  // Opens or creates `file`; its folder must already exist. A file that is not a
  // readable preference database of exactly this class's layout is logged,
  // renamed aside (see CorruptCopyPath) together with its -wal/-shm files, and
  // replaced by an empty one. A row that cannot be read as its kind is logged
  // and left out; the other rows are kept. Returns null and sets `*error` (when
  // given) if nothing writable can be opened there.
  static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& file, std::string* error);

  // The first free name of the form <file>.corrupt-20261222T204642Z for the UTC
  // second of `when`, with -1, -2, ... appended while that name is taken.
  static std::filesystem::path CorruptCopyPath(const std::filesystem::path& file,
                                               std::chrono::system_clock::time_point when);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  int32_t GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;

  // A write the file refuses (disk full, lost permission) is logged and leaves
  // the old value, so reads never promise what the next launch will not see.
  void SetInt(std::string_view key, int32_t value) override;
  // NaN is refused (logged, old value kept): SQLite would store it as NULL.
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;

  std::vector<Entry> All() const override;

  // One SQLite transaction for the whole batch, committed once. A write the
  // file refuses inside it spoils the batch: its later writes are refused,
  // and the commit rolls the file and the reads back to before the batch.
  void BeginBatch() override;
  bool CommitBatch() override;

 private:
  // Usable: ready. Unreadable: the file is not a preference database and may be
  // moved aside. Failed: nothing to be done here (no access, no space, ...).
  enum class Health { Usable, Unreadable, Failed };

  SqlitePrefStore() = default;
  static std::unique_ptr<SqlitePrefStore> TryOpen(const std::filesystem::path& file, Health& health,
                                                  std::string& detail);
  // Each sets `detail` when it does not succeed.
  Health Setup(std::string& detail);
  // Whether the file's prefs table is exactly the one this class makes
  // (`hadTable` false for a new, empty file).
  Health CheckSchema(bool& hadTable, std::string& detail);
  bool PrepareStatements(std::string& detail);
  Health Load(std::string& detail);
  static Health Classify(sqlite3* db, int rc, std::string& detail);
  // Binds ?1 and ?2 of upsert_; null (logged) if the key cannot be bound.
  sqlite3_stmt* BindUpsert(std::string_view key, const char* kind);
  // Steps a bound write and resets it; false (logged) unless it committed.
  bool Run(sqlite3_stmt* statement, std::string_view key);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;  // ?1 key, ?2 kind, ?3 value; reused by every Set.
  sqlite3_stmt* delete_ = nullptr;  // ?1 key.
  MemoryPrefStore cache_;           // Mirrors every row of the file.

  // Whether a write may go ahead now; false (logged) inside a spoilt batch.
  bool MayWrite(std::string_view key);
  // Notes the value `key` had before the open batch first changed it.
  void RememberBeforeBatch(std::string_view key);
  void UndoBatch();
  int batchDepth_ = 0;
  bool batchSpoilt_ = false;
  std::map<std::string, std::optional<Value>, std::less<>> beforeBatch_;
};

}  // namespace platform
