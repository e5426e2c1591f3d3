#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/device/DataDirectory.h"
#include "platform/device/DataFile.h"
#include "platform/device/Log.h"
#include "platform/memory/RecyclingHeap.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Also the exact text SQLite keeps for the table in sqlite_master: a file whose
// prefs table reads any other way was not made by this class.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
    "CHECK(kind IN ('int','float','string')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kLoad = "SELECT key, kind, value FROM prefs";
// Rows that cannot be read are named one by one up to this many, then counted.
constexpr int kSkippedRowsNamed = 20;

// SQLite's allocations go to a heap that keeps freed blocks for reuse. A write
// steps the same statement over the same few pages, and allocates a score of
// times doing it when SQLite is built without a lookaside of its own (as
// Debian's is): with the kept blocks a player's run of writes takes none from
// malloc. Set before SQLite starts; if something else started it first, it
// keeps its own allocator.
void UseRecyclingHeap() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Never destroyed: SQLite may free blocks while the program's statics go.
    static RecyclingHeap& heap = *new RecyclingHeap();
    static const sqlite3_mem_methods methods = {
        .xMalloc = [](int bytes) { return heap.Allocate(static_cast<size_t>(bytes)); },
        .xFree = [](void* block) { heap.Free(block); },
        .xRealloc = [](void* block, int bytes) { return heap.Reallocate(block, static_cast<size_t>(bytes)); },
        .xSize = [](void* block) { return static_cast<int>(RecyclingHeap::UsableSize(block)); },
        .xRoundup =
            [](int bytes) { return static_cast<int>(RecyclingHeap::RoundUp(static_cast<size_t>(bytes))); },
        .xInit = [](void*) { return SQLITE_OK; },
        .xShutdown = [](void*) {},
        .pAppData = nullptr,
    };
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
  });
}

// Owns a one-off statement used while opening.
struct Statement {
  ~Statement() { sqlite3_finalize(handle); }
  sqlite3_stmt* handle = nullptr;
};

bool IsUnreadableCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
  return std::string(sqlite3_errmsg(db)) + " (" + sqlite3_errstr(rc) + ")";
}

// A default-constructed view has no data pointer, and SQLite would bind that as
// NULL rather than as an empty string.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// REAL is a double: a value someone else wrote may be beyond float range.
float ColumnFloat(sqlite3_stmt* statement, int column) {
  double value = sqlite3_column_double(statement, column);
  if (std::isfinite(value)) value = std::clamp<double>(value, -FLT_MAX, FLT_MAX);
  return static_cast<float>(value);
}

// SQLite opens (and on close deletes) the -wal and -shm files of whatever it is
// pointed at, so a file that is plainly not a database is caught before that,
// while its companions are still as they were. An empty file is a new database.
bool HasForeignHeader(const fs::path& file) {
  static constexpr char kMagic[] = "SQLite format 3";  // With its NUL: 16 bytes.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;  // Absent or unreadable: SQLite reports it better.
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return false;
  return in.gcount() != sizeof header || std::memcmp(header, kMagic, sizeof header) != 0;
}

// Runs a statement to its first row and finalises it, so that no statement is
// left open (the journal mode cannot change while one is). Returns SQLITE_ROW
// (with the first column in `*first` when given), SQLITE_DONE, or the error.
int StepOnce(sqlite3* db, const char* sql, std::string* first) {
  Statement statement;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement.handle, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement.handle);
  if (rc == SQLITE_ROW && first) *first = ColumnText(statement.handle, 0);
  return rc;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool IsTaken(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// The companions go along under matching names, so that the fresh file never
// starts next to another file's WAL and the copy can still be opened with its own.
bool MoveAside(const fs::path& file, const fs::path& aside, std::string& detail) {
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    detail = "cannot rename it to " + aside.string() + ": " + ec.message();
    return false;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, companion);
    if (!IsTaken(from)) continue;
    fs::rename(from, WithSuffix(aside, companion), ec);
    if (ec) {
      detail = "cannot move " + from.string() + " aside: " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

fs::path SqlitePrefStore::CorruptCopyPath(const fs::path& file, std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);

  const fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
  fs::path candidate = base;
  for (int n = 1; IsTaken(candidate); ++n) {
    candidate = base;
    candidate += '-';
    candidate += std::to_string(n);
  }
  return candidate;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const fs::path& file, std::string* error) {
  Health health = Health::Failed;
  std::string detail;
  std::unique_ptr<SqlitePrefStore> store = TryOpen(file, health, detail);

  if (health == Health::Unreadable) {
    store.reset();  // Closes the file before it is renamed.
    const fs::path aside = CorruptCopyPath(file, std::chrono::system_clock::now());
    Log::Error("preferences: " + file.string() + " is not a preference database this game can use (" +
               detail + "); moving it to " + aside.string() + " and starting afresh");
    if (MoveAside(file, aside, detail)) store = TryOpen(file, health, detail);
  }

  if (health != Health::Usable) {
    if (error) *error = "cannot open the preference file " + file.string() + ": " + detail;
    return nullptr;
  }
  return store;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::TryOpen(const fs::path& file, Health& health,
                                                          std::string& detail) {
  // A FIFO or a device there would hang the start or feed it without end.
  if (IsSpecialFile(file)) {
    health = Health::Unreadable;
    detail = "not a regular file";
    return nullptr;
  }
  if (HasForeignHeader(file)) {
    health = Health::Unreadable;
    detail = "no SQLite header";
    return nullptr;
  }
  UseRecyclingHeap();
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore());
  store->file_ = file;
  const int rc =
      sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    health = Health::Failed;
    detail = store->db_ ? Describe(store->db_, rc) : sqlite3_errstr(rc);
    return nullptr;
  }
  health = store->Setup(detail);
  if (health != Health::Usable) return nullptr;
  return store;
}

SqlitePrefStore::Health SqlitePrefStore::Classify(sqlite3* db, int rc, std::string& detail) {
  detail = Describe(db, rc);
  return IsUnreadableCode(rc) ? Health::Unreadable : Health::Failed;
}

SqlitePrefStore::Health SqlitePrefStore::Setup(std::string& detail) {
  // SQLite quietly falls back to read-only when it may not write the file.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    detail = "the file is read-only";
    return Health::Failed;
  }
  // Another program (a backup, an editor) may hold the write lock for a moment.
  sqlite3_busy_timeout(db_, 2000);

  // The header is only read on first use; quick_check then walks every page.
  // It would also fail the whole file for one row of an unknown kind (a CHECK
  // that an outside writer got round); such rows are Load's to skip.
  std::string verdict;
  int rc = sqlite3_exec(db_, "PRAGMA ignore_check_constraints=ON", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = StepOnce(db_, "PRAGMA quick_check", &verdict);
  if (rc != SQLITE_ROW) return Classify(db_, rc, detail);
  rc = sqlite3_exec(db_, "PRAGMA ignore_check_constraints=OFF", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Classify(db_, rc, detail);
  if (verdict != "ok") {
    detail = "integrity check: " + verdict;
    return Health::Unreadable;
  }

  // Nothing is written until the file is known to be ours, so that a file moved
  // aside keeps its bytes.
  bool hadTable = false;
  const Health schema = CheckSchema(hadTable, detail);
  if (schema != Health::Usable) return schema;
  if (hadTable && !PrepareStatements(detail)) return Health::Unreadable;

  // In WAL mode a commit has written its frames to the -wal file before it
  // returns, so it survives the process being killed. synchronous=NORMAL skips
  // the fsync per commit: only power loss or an OS crash can lose the last few
  // writes, and even then the file stays consistent.
  std::string mode;
  rc = StepOnce(db_, "PRAGMA journal_mode=WAL", &mode);
  if (rc != SQLITE_ROW) return Classify(db_, rc, detail);
  // Some file systems cannot share memory for WAL; the rollback journal still
  // keeps committed writes across a kill, so carry on.
  if (mode != "wal")
    Log::Error("preferences: WAL is unavailable for " + file_.string() + ", journal mode " + mode);
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && !hadTable) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Classify(db_, rc, detail);

  if (!hadTable && !PrepareStatements(detail)) return Health::Failed;
  return Load(detail);
}

bool SqlitePrefStore::PrepareStatements(std::string& detail) {
  int rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kDelete, -1, &delete_, nullptr);
  if (rc == SQLITE_OK) return true;
  detail = "unexpected prefs table: " + Describe(db_, rc);
  return false;
}

// A table of another layout would read every row wrongly, or refuse every
// write (an extra NOT NULL column), and a view of that name can never be
// written: either way the file is someone else's. Other objects beside our own
// table (a trigger, an index, another table) change nothing a row means.
SqlitePrefStore::Health SqlitePrefStore::CheckSchema(bool& hadTable, std::string& detail) {
  Statement schema;
  int rc = sqlite3_prepare_v2(db_,
                              "SELECT type, sql FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE "
                              "UNION ALL SELECT 'others', count(*) FROM sqlite_master",
                              -1, &schema.handle, nullptr);
  if (rc != SQLITE_OK) return Classify(db_, rc, detail);
  std::string type, sql;
  bool othersExist = false;
  while ((rc = sqlite3_step(schema.handle)) == SQLITE_ROW) {
    const std::string rowType = ColumnText(schema.handle, 0);
    if (rowType == "others") {
      othersExist = sqlite3_column_int(schema.handle, 1) > 0;
    } else if (rowType == "table" || (type.empty() && rowType != "trigger")) {
      type = rowType;  // a trigger's name is its own, beside a table of the same name
      sql = ColumnText(schema.handle, 1);
    }
  }
  if (rc != SQLITE_DONE) return Classify(db_, rc, detail);

  hadTable = !type.empty();
  if (!hadTable) {
    if (!othersExist) return Health::Usable;  // a new, empty file
    detail = "it holds no prefs table, so it is some other database";
    return Health::Unreadable;
  }
  if (type != "table") {
    detail = "'prefs' is a " + type + ", not a table";
    return Health::Unreadable;
  }
  if (sql != kCreateTable) {
    detail = "its prefs table has another layout: " + sql;
    return Health::Unreadable;
  }
  return Health::Usable;
}

namespace {

// Why a row cannot be read as its kind, or empty when it can.
std::string RowProblem(sqlite3_stmt* row, const std::string& kind) {
  const int type = sqlite3_column_type(row, 2);
  auto holds = [&]() -> std::string {
    switch (type) {
      case SQLITE_INTEGER:
        return "holds the integer " + std::to_string(sqlite3_column_int64(row, 2));
      case SQLITE_FLOAT: {
        std::ostringstream number;
        number << sqlite3_column_double(row, 2);
        return "holds the real number " + number.str();
      }
      case SQLITE_TEXT:
        return "holds text";
      case SQLITE_BLOB:
        return "holds a blob";
      default:
        return "holds no value";
    }
  };
  if (kind == "int") {
    if (type != SQLITE_INTEGER) return "is of kind int but " + holds();
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v < INT32_MIN || v > INT32_MAX) return "is of kind int but " + holds() + ", beyond 32 bits";
    return {};
  }
  if (kind == "float") {
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return "is of kind float but " + holds();
    return {};
  }
  if (kind == "string") {
    if (type != SQLITE_TEXT) return "is of kind string but " + holds();
    return {};
  }
  return "has the unknown kind '" + kind + "'";
}

}  // namespace

// Rows written by anything but this class may hold anything. One that cannot
// be read as its kind is named in the log and left out, so it reads as absent
// until the game writes that key again; the rest of the file is kept.
SqlitePrefStore::Health SqlitePrefStore::Load(std::string& detail) {
  Statement load;
  int rc = sqlite3_prepare_v2(db_, kLoad, -1, &load.handle, nullptr);
  if (rc != SQLITE_OK) return Classify(db_, rc, detail);
  int skipped = 0;
  while ((rc = sqlite3_step(load.handle)) == SQLITE_ROW) {
    const int keyType = sqlite3_column_type(load.handle, 0);
    const std::string key = ColumnText(load.handle, 0);
    const std::string kind = ColumnText(load.handle, 1);
    std::string problem = keyType == SQLITE_NULL   ? "has no key"
                          : keyType != SQLITE_TEXT ? "has a key that is not text"
                                                   : RowProblem(load.handle, kind);
    if (!problem.empty()) {
      if (++skipped <= kSkippedRowsNamed)
        Log::Error("preferences: " + file_.string() + ": the row " +
                   (keyType == SQLITE_TEXT ? "'" + key + "' " : std::string()) + problem +
                   "; skipping it (it reads as absent until written again)");
      continue;
    }
    if (kind == "int")
      cache_.SetInt(key, sqlite3_column_int(load.handle, 2));
    else if (kind == "float")
      cache_.SetFloat(key, ColumnFloat(load.handle, 2));
    else
      cache_.SetString(key, ColumnText(load.handle, 2));
  }
  if (rc != SQLITE_DONE) return Classify(db_, rc, detail);
  if (skipped > kSkippedRowsNamed)
    Log::Error("preferences: " + file_.string() + ": " + std::to_string(skipped - kSkippedRowsNamed) +
               " more rows skipped the same way");
  return Health::Usable;
}

SqlitePrefStore::~SqlitePrefStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_close(db_);
}

int32_t SqlitePrefStore::GetInt(std::string_view key) const { return cache_.GetInt(key); }

float SqlitePrefStore::GetFloat(std::string_view key) const { return cache_.GetFloat(key); }

std::string SqlitePrefStore::GetString(std::string_view key) const { return cache_.GetString(key); }

bool SqlitePrefStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

std::vector<PrefStore::Entry> SqlitePrefStore::All() const { return cache_.All(); }

sqlite3_stmt* SqlitePrefStore::BindUpsert(std::string_view key, const char* kind) {
  // An unbound key would go in as NULL, which a TEXT PRIMARY KEY accepts.
  if (BindText(upsert_, 1, key) != SQLITE_OK) {
    Log::Error("preferences: cannot bind a key of " + std::to_string(key.size()) + " bytes");
    sqlite3_clear_bindings(upsert_);
    return nullptr;
  }
  sqlite3_bind_text(upsert_, 2, kind, -1, SQLITE_STATIC);
  return upsert_;
}

bool SqlitePrefStore::Run(sqlite3_stmt* statement, std::string_view key) {
  if (!statement) {
    if (batchDepth_ > 0) batchSpoilt_ = true;
    return false;
  }
  // Outside a batch the step is a whole transaction, committed when it returns.
  const int rc = sqlite3_step(statement);
  const std::string failure = rc == SQLITE_DONE ? std::string() : Describe(db_, rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) {
    Log::Error("preferences: cannot write '" + std::string(key) + "' to " + file_.string() + ": " + failure);
    if (batchDepth_ > 0) batchSpoilt_ = true;
    return false;
  }
  DataWritten();
  return true;
}

bool SqlitePrefStore::MayWrite(std::string_view key) {
  if (batchDepth_ == 0) return true;
  if (batchSpoilt_) {
    Log::Error("preferences: not writing '" + std::string(key) + "': an earlier write of its batch failed");
    return false;
  }
  RememberBeforeBatch(key);
  return true;
}

void SqlitePrefStore::RememberBeforeBatch(std::string_view key) {
  if (beforeBatch_.find(key) == beforeBatch_.end()) beforeBatch_.emplace(std::string(key), cache_.Find(key));
}

void SqlitePrefStore::UndoBatch() {
  for (const auto& [key, value] : beforeBatch_) cache_.Put(key, value);
}

void SqlitePrefStore::BeginBatch() {
  if (batchDepth_++ > 0) return;
  batchSpoilt_ = false;
  beforeBatch_.clear();
  // IMMEDIATE takes the write lock now, so no write of the batch waits on it.
  const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Log::Error("preferences: cannot begin a batch in " + file_.string() + ": " + Describe(db_, rc) +
               "; its writes are refused");
    batchSpoilt_ = true;
  }
}

bool SqlitePrefStore::CommitBatch() {
  if (batchDepth_ == 0) {
    Log::Error("preferences: a batch was committed that was never begun");
    return false;
  }
  if (--batchDepth_ > 0) return !batchSpoilt_;
  int rc = SQLITE_OK;
  if (!batchSpoilt_) {
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
      Log::Error("preferences: cannot commit a batch to " + file_.string() + ": " + Describe(db_, rc));
  }
  const bool kept = !batchSpoilt_ && rc == SQLITE_OK;
  if (!kept) {
    // SQLite may have ended the transaction itself on the failure.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    UndoBatch();
    Log::Error("preferences: a batch of " + std::to_string(beforeBatch_.size()) +
               " keys was not kept; they read as before it");
  }
  batchSpoilt_ = false;
  beforeBatch_.clear();
  return kept;
}

// A value that failed to bind stays NULL, which the NOT NULL column refuses in Run.
void SqlitePrefStore::SetInt(std::string_view key, int32_t value) {
  if (!MayWrite(key)) return;
  sqlite3_stmt* statement = BindUpsert(key, "int");
  if (statement) sqlite3_bind_int(statement, 3, value);
  if (Run(statement, key)) cache_.SetInt(key, value);
}

void SqlitePrefStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Error("preferences: refusing NaN for key '" + std::string(key) + "'");
    return;
  }
  if (!MayWrite(key)) return;
  sqlite3_stmt* statement = BindUpsert(key, "float");
  if (statement) sqlite3_bind_double(statement, 3, value);
  if (Run(statement, key)) cache_.SetFloat(key, value);
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  if (!MayWrite(key)) return;
  sqlite3_stmt* statement = BindUpsert(key, "string");
  if (statement) BindText(statement, 3, value);
  if (Run(statement, key)) cache_.SetString(key, value);
}

void SqlitePrefStore::DeleteKey(std::string_view key) {
  if (!cache_.HasKey(key)) return;  // The cache mirrors the file: nothing to delete.
  if (!MayWrite(key)) return;
  if (BindText(delete_, 1, key) != SQLITE_OK) return;
  if (Run(delete_, key)) cache_.DeleteKey(key);
}

}  // namespace platform
