// What only the file-backed store has to get right: the file on disk after a
// kill, files it did not write itself, and places it cannot write to.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/device/Log.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;
using platform::SqlitePrefStore;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

// Runs SQL straight on the file, as a tool or an older build of the game might.
void Exec(const fs::path& file, const std::string& sql) {
  // A fatal assertion leaves only this helper, with the failure recorded; the test that called it
  // runs on.
  sqlite3* db = nullptr;
  // sqlite3_open makes the file if it is absent, so tests can use this to build a database from
  // nothing as well as to change one.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  // sqlite3_exec runs the statements in order and stops at the first that fails. The message it
  // may set is allocated by SQLite and has to go back through sqlite3_free, which ignores null.
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

// Gives the first column of the first row, or -1 when the open, the prepare or the step fails or
// no row comes back. Callers asking for page numbers and sizes can tell -1 from an answer, since
// those are above zero.
int QueryInt(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  int result = -1;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    result = sqlite3_column_int(statement, 0);
  // The statement has to go before the connection: sqlite3_close refuses to close while a
  // statement is still open. Both calls accept null, so this also serves the paths where the open
  // or the prepare failed.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

// Finds stores that were moved aside by the prefix of their name. The "-wal" and "-shm" companions
// are left out, so one moved store counts as one copy whatever came along with it. A directory
// iterator promises no order, so use the count, or the first entry once the count is known to be
// 1.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> copies;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
      copies.push_back(entry.path());
  }
  return copies;
}

// A real preference file with enough rows to span many pages, fully
// checkpointed into the main file.
void WriteHealthyFile(const fs::path& file) {
  // Callers read and rewrite the main file as soon as this returns, so the store must be closed by
  // then: SQLite brings the write-ahead log into the main file when the last connection closes.
  // Keeping the store alive past this scope could leave rows outside the bytes they damage.
  std::string error;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  // 200 values of 100 characters are 20000 bytes before any overhead, which is more than the 4 *
  // 4096 = 16384 the truncation case asserts. Shrinking either number can break that case.
  for (int i = 0; i < 200; ++i)
    store->SetString("track." + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
}

// Pseudo-random bytes from a fixed start, so a failing run can be repeated with the same file. The
// 32-bit state wraps around on purpose, and the byte is taken from its top bits because the low
// bits of such a generator repeat after short cycles.
std::string NoiseBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Three opens of one file, with the store closed at the end of each round. The counter shows the
// value came through the file: round 1 reads 0 for the absent key and writes 1, round 2 reads 1
// and writes 2, round 3 reads 2. A file wrongly judged unreadable would start again from 0 and
// leave a copy.
TEST(SqlitePrefStore, HealthyFileIsKeptAcrossReopens) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  platform::LogCapture log;
  std::string error;
  for (int launch = 1; launch <= 3; ++launch) {
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("launches"), launch - 1);
    store->SetInt("launches", launch);
  }
  EXPECT_TRUE(CorruptCopies(dir.path()).empty());
  EXPECT_FALSE(log.Contains("ERROR")) << (log.lines.empty() ? "" : log.lines.front());
}

// The table as the game makes it; rows of unknown kinds get in past the CHECK
// the way an outside writer's would.
void PlantRows(const fs::path& file, const std::string& values) {
  // The value column has no declared type, so SQLite keeps each value as it was written: '42'
  // stays text and 42 an integer. With a declared type it could convert them, and the mismatched
  // rows would vanish from the test. The values go in raw as one INSERT, so a single bad tuple
  // means that none are added.
  Exec(file,
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
       "CHECK(kind IN ('int','float','string')), value NOT NULL);"
       "PRAGMA ignore_check_constraints=ON;"
       "INSERT INTO prefs VALUES " +
           values + ";");
}

// Counts the lines that hold both texts, in either order. A line counts once however often they
// occur in it, so a result of 1 means one line was logged and 0 means none.
size_t LinesWith(const platform::LogCapture& log, const std::string& a, const std::string& b) {
  size_t n = 0;
  for (const std::string& line : log.lines)
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
  return n;
}

TEST(SqlitePrefStore, ARowThatDoesNotMatchItsKindIsSkippedAndTheRestKept) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  // The cast makes a text of three bytes with a NUL in the middle, while the same bytes without
  // the cast are a blob. 5000000000 is past the 32-bit maximum of 2147483647. The NULL key gets in
  // because SQLite allows NULL in a primary key that is not an INTEGER one.
  PlantRows(file,
            // Rows that read as what they say they are.
            "('int', 'int', 42), ('int-min', 'int', -2147483648), ('float', 'float', 2.5),"
            " ('float-int', 'float', 7), ('float-huge', 'float', 1e300), ('string', 'string', 'Ada'),"
            " ('string-empty', 'string', ''), ('string-nul', 'string', CAST(X'610062' AS TEXT)),"
            // Rows that do not.
            " ('int-text', 'int', '42'), ('int-word', 'int', 'abc'), ('int-real', 'int', 3.9),"
            " ('int-big', 'int', 5000000000), ('int-blob', 'int', X'01'),"
            " ('float-text', 'float', '2.5'), ('float-blob', 'float', X'00'),"
            " ('string-int', 'string', 42), ('string-blob', 'string', X'610062'),"
            " ('bool', 'bool', 1), ('no-kind', '', 1), (NULL, 'int', 5)");

  // Every kept key is asked for through all three getters. The one of its own kind gives the value
  // and the other two give 0, 0.0 or the empty string, so "int" expects 42, 0.0f and "".
  struct Kept {
    const char* key;
    int32_t asInt;
    float asFloat;
    std::string asString;
  };
  // Keep these sorted by key: the list is compared in order with what All() gives. 1e300 does not
  // fit a float and is expected as FLT_MAX, not infinity. The last string is built with its
  // length, as it would otherwise end at the NUL.
  const std::vector<Kept> kept = {
      {"float", 0, 2.5f, ""},           {"float-huge", 0, FLT_MAX, ""},
      {"float-int", 0, 7.0f, ""},       {"int", 42, 0.0f, ""},
      {"int-min", INT32_MIN, 0.0f, ""}, {"string", 0, 0.0f, "Ada"},
      {"string-empty", 0, 0.0f, ""},    {"string-nul", 0, 0.0f, std::string("a\0b", 3)},
  };
  struct Skipped {
    const char* key;
    const char* why;
  };
  // The second text has to stand in the same log line as the key. The row with the NULL key is not
  // listed, having no key to look up; its own line is checked after the loops.
  const std::vector<Skipped> skipped = {
      {"int-text", "holds text"},      {"int-word", "holds text"},
      {"int-real", "real number 3.9"}, {"int-big", "beyond 32 bits"},
      {"int-blob", "holds a blob"},    {"float-text", "holds text"},
      {"float-blob", "holds a blob"},  {"string-int", "holds the integer 42"},
      {"string-blob", "holds a blob"}, {"bool", "unknown kind 'bool'"},
      {"no-kind", "unknown kind ''"},
  };

  platform::LogCapture log;
  std::string error;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_TRUE(CorruptCopies(dir.path()).empty()) << "one bad row must not cost the others";

  // The whole key list is compared, so a skipped row that still shows up in All() fails the test
  // just as a lost good row does.
  std::vector<std::string> keys;
  for (const auto& entry : store->All()) keys.push_back(entry.key);
  std::vector<std::string> expectedKeys;
  for (const Kept& k : kept) expectedKeys.push_back(k.key);
  EXPECT_EQ(keys, expectedKeys);
  for (const Kept& k : kept) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(store->GetInt(k.key), k.asInt);
    EXPECT_EQ(store->GetFloat(k.key), k.asFloat);
    EXPECT_EQ(store->GetString(k.key), k.asString);
    // The quotes on both sides are part of the search. Without the closing one, looking for "int"
    // would also hit the lines about "int-text" and "int-word".
    EXPECT_EQ(LinesWith(log, "'" + std::string(k.key) + "'", "skipping"), 0u);
  }
  for (const Skipped& k : skipped) {
    SCOPED_TRACE(k.key);
    EXPECT_FALSE(store->HasKey(k.key)) << "reads as absent";
    EXPECT_EQ(store->GetInt(k.key), 0);
    EXPECT_EQ(LinesWith(log, "the row '" + std::string(k.key) + "' ", k.why), 1u)
        << "logged once, saying why";
  }
  EXPECT_EQ(LinesWith(log, "has no key", "skipping"), 1u);
  EXPECT_TRUE(log.Contains(file.string()));
  EXPECT_TRUE(log.Contains("reads as absent until written again")) << "what the game does instead";

  // A skipped row is overwritten like any other, and is fine from then on.
  store->SetInt("int-word", 8);
  // Closing first makes the next reads come from the file. The captured lines are cleared because
  // the first open already logged 'int-word' as skipped, and that line would fail the check below.
  store.reset();
  log.lines.clear();
  store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("int-word"), 8);
  EXPECT_EQ(LinesWith(log, "'int-word'", "skipping"), 0u);
  EXPECT_EQ(store->GetInt("int"), 42);
}

// Stores made before the layout was checked were created with IF NOT EXISTS;
// SQLite keeps the same text for them, so they are still the game's own.
TEST(SqlitePrefStore, AStoreMadeByEarlierBuildsIsStillOurs) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  Exec(file,
       "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
       "CHECK(kind IN ('int','float','string')), value NOT NULL);"
       "INSERT INTO prefs VALUES ('Coins', 'int', 1200)");
  platform::LogCapture log;
  std::string error;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  // If the layout were taken for a foreign one, the file would be moved aside and Coins would read
  // 0, with a corrupt copy beside the new store. The value, the missing copy and the quiet log
  // together rule that out.
  EXPECT_EQ(store->GetInt("Coins"), 1200);
  EXPECT_TRUE(CorruptCopies(dir.path()).empty());
  EXPECT_FALSE(log.Contains("ERROR")) << (log.lines.empty() ? "" : log.lines.front());
}

TEST(SqlitePrefStore, ManySkippedRowsAreNamedUpToALimitThenCounted) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  std::string values = "('Coins', 'int', 300)";
  // 25 bad rows against a limit of 20 named lines: bad rows up to the limit get a line each, and
  // the remaining 25 - 20 = 5 appear in one closing count. The one good row among them must still
  // be read.
  for (int i = 0; i < 25; ++i) values += ", ('bad" + std::to_string(i) + "', 'int', 'x')";
  PlantRows(file, values);

  platform::LogCapture log;
  std::string error;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("Coins"), 300);
  EXPECT_EQ(store->All().size(), 1u);
  EXPECT_EQ(LinesWith(log, "the row 'bad", "skipping"), 20u);
  EXPECT_TRUE(log.Contains("5 more rows skipped")) << (log.lines.empty() ? "" : log.lines.back());
}

// RAISE(ABORT) undoes the statement and returns an error, so the row keeps its 5. Insert, update
// and delete each have a trigger, which means the row is refused whichever statement the store
// uses to change it.
TEST(SqlitePrefStore, RefusedWriteLeavesTheOldValueAndLaterWritesWork) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  // Triggers stand in for a disk that refuses this one row.
  Exec(file,
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
       "CHECK(kind IN ('int','float','string')), value NOT NULL);"
       "INSERT INTO prefs VALUES ('locked', 'int', 5);"
       "CREATE TRIGGER no_insert BEFORE INSERT ON prefs WHEN NEW.key = 'locked'"
       " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
       "CREATE TRIGGER no_update BEFORE UPDATE ON prefs WHEN OLD.key = 'locked'"
       " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
       "CREATE TRIGGER no_delete BEFORE DELETE ON prefs WHEN OLD.key = 'locked'"
       " BEGIN SELECT RAISE(ABORT, 'refused'); END;");

  platform::LogCapture log;
  std::string error;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  // Three ways to change the row: a new value of the same kind, a value of another kind, and
  // removal. All are refused, and what the store reads afterwards has to agree with the file.
  store->SetInt("locked", 6);
  store->SetString("locked", "x");
  store->DeleteKey("locked");
  EXPECT_EQ(store->GetInt("locked"), 5);
  // An empty string here shows that the row is still an integer. Had the refused "x" reached the
  // store's own view of the values, it would come back instead.
  EXPECT_EQ(store->GetString("locked"), "");
  EXPECT_TRUE(log.Contains("locked"));
  EXPECT_TRUE(log.Contains("refused"));

  // The statements were reset after failing and still work.
  store->SetInt("free", 1);
  // Set, delete and set again with another kind puts both the writing and the deleting statement
  // to use after their failures. The reopen below then shows that the results reached the file and
  // not just memory.
  store->DeleteKey("free");
  store->SetFloat("free", 2.0f);
  store.reset();
  store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("locked"), 5);
  EXPECT_EQ(store->GetFloat("free"), 2.0f);
}

// A batch is one transaction: a write refused inside it takes the whole batch
// back, in the file and in what reads give.
TEST(SqlitePrefStore, ABatchWithARefusedWriteKeepsNoneOfItsWrites) {
  // The trigger covers inserts alone, which is enough here: 'locked' has no row yet, so any write
  // to it has to insert one.
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  Exec(file,
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
       "CHECK(kind IN ('int','float','string')), value NOT NULL);"
       "INSERT INTO prefs VALUES ('coins', 'int', 500);"
       "CREATE TRIGGER no_insert BEFORE INSERT ON prefs WHEN NEW.key = 'locked'"
       " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  platform::LogCapture log;
  std::string error;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;

  // Trace of the batch: coins goes from 500 to 400 and car appears, then the nested batch has
  // 'locked' refused and goes on to write 'after'. Nothing of it may stay, neither the writes
  // before the refusal nor the one after it.
  store->BeginBatch();
  store->SetInt("coins", 400);
  store->SetInt("car", 1);
  EXPECT_EQ(store->GetInt("coins"), 400) << "reads inside a batch see its writes";
  store->BeginBatch();  // nested: kept only with the outer one
  store->SetInt("locked", 1);
  store->SetString("after", "x");
  // The first call ends the nested batch and the second the outer one. Both report failure, since
  // the refused write spoils the whole transaction and not only the level it happened in.
  EXPECT_FALSE(store->CommitBatch());
  EXPECT_FALSE(store->CommitBatch());
  EXPECT_TRUE(log.Contains("refused"));
  EXPECT_TRUE(log.Contains("not kept"));
  EXPECT_EQ(store->GetInt("coins"), 500);
  EXPECT_FALSE(store->HasKey("car"));
  EXPECT_FALSE(store->HasKey("after"));

  // The next batch, and plain writes, work again.
  {
    // The batch lasts as long as this object, so the braces decide what belongs to it: "plain" is
    // written after the block as an ordinary write. car is set and deleted within the batch and
    // must end up absent.
    platform::PrefBatch batch(*store);
    store->SetInt("coins", 300);
    store->SetInt("car", 2);
    store->DeleteKey("car");
    store->SetFloat("volume", 0.5f);
  }
  store->SetInt("plain", 7);
  store.reset();
  store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("coins"), 300);
  EXPECT_FALSE(store->HasKey("car"));
  EXPECT_FALSE(store->HasKey("after"));
  EXPECT_EQ(store->GetFloat("volume"), 0.5f);
  EXPECT_EQ(store->GetInt("plain"), 7);
}

// Something that is not a file where the store belongs (a FIFO would hang
// the start, a link to /dev/zero feed it without end) is moved aside like any
// unreadable file, at once.
TEST(SqlitePrefStore, NotARegularFileIsMovedAsideWithoutBeingRead) {
  // Opening a FIFO to read waits for a writer, and /dev/zero has no end. If the store tried to
  // read either, this test would hang instead of failing with a message.
  for (const char* kind : {"fifo", "link to /dev/zero"}) {
    SCOPED_TRACE(kind);
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    if (std::string(kind) == "fifo")
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    else
      fs::create_symlink("/dev/zero", file);
    platform::LogCapture log;
    std::string error;
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_TRUE(log.Contains("not a regular file"));
    store->SetInt("Coins", 5);
    store.reset();
    store = SqlitePrefStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("Coins"), 5);
  }
}

// One way to spoil the file. make is given the path where the store will look and has to leave
// something there; a fatal assertion inside it ends only the lambda.
struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* detail = nullptr;  // what the log says is wrong, when the case is about the layout
};

TEST(SqlitePrefStore, UnreadableFileIsMovedAsideAndReplaced) {
  const std::vector<UnreadableCase> cases = {
      {"noise", [](const fs::path& file) { WriteBytes(file, NoiseBytes(8192)); }},
      {"shorter than a header", [](const fs::path& file) { WriteBytes(file, "hello"); }},
      {"noise behind a valid magic string",
       [](const fs::path& file) {
         // The length of 16 is needed: an SQLite file starts with these 15 characters and a NUL,
         // and a string built without it would stop before the NUL. The header check then passes
         // and the noise after it has to be noticed.
         WriteBytes(file, std::string("SQLite format 3\0", 16) + NoiseBytes(8192));
       }},
      {"garbled header",
       [](const fs::path& file) {
         WriteHealthyFile(file);
         std::string bytes = ReadBytes(file);
         // The replacement is also 16 bytes long, so the pages behind it stay where they were and
         // only the magic string is wrong.
         bytes.replace(0, 16, "NotAnSQLiteFile!");
         WriteBytes(file, bytes);
       }},
      {"truncated",
       [](const fs::path& file) {
         WriteHealthyFile(file);
         const std::string bytes = ReadBytes(file);
         // Two pages of 4096 are kept, 8192 bytes out of more than 16384. The assertion makes sure
         // that the cut removes pages and does not leave a whole file behind.
         ASSERT_GT(bytes.size(), 4 * 4096u);
         WriteBytes(file, bytes.substr(0, 2 * 4096));
       }},
      // The rows still read, so only the integrity check can tell.
      {"damaged index page",
       [](const fs::path& file) {
         WriteHealthyFile(file);
         const int pageSize = QueryInt(file, "PRAGMA page_size");
         // The index is the one SQLite makes by itself for the TEXT primary key. Pages are
         // numbered from 1, so page 3 of 4096 bytes starts at (3 - 1) * 4096 = 8192. Page 1 is
         // ruled out because it begins with the file header, and the -1 of a failed query is ruled
         // out by the same assertions.
         const int root = QueryInt(file, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
         ASSERT_GT(pageSize, 0);
         ASSERT_GT(root, 1);
         std::string bytes = ReadBytes(file);
         bytes[static_cast<size_t>((root - 1) * pageSize)] = '\xff';  // Page type.
         WriteBytes(file, bytes);
       }},
      {"prefs table of another layout",
       [](const fs::path& file) { Exec(file, "CREATE TABLE prefs(name, score)"); }},
      // Layouts close to the game's own: each would read or write wrongly.
      {"prefs table with an extra NOT NULL column",
       [](const fs::path& file) {
         // An insert that gives only key, kind and value would be refused here for want of an
         // owner, so the store could read this table but not add to it.
         Exec(file,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
              "CHECK(kind IN ('int','float','string')), value NOT NULL, owner NOT NULL);"
              "INSERT INTO prefs VALUES ('Coins', 'int', 500, 'ada')");
       },
       "another layout"},
      {"prefs table without its CHECK",
       [](const fs::path& file) {
         Exec(file,
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
              "INSERT INTO prefs VALUES ('Coins', 'int', 500)");
       },
       "another layout"},
      {"prefs table whose key is not unique",
       [](const fs::path& file) {
         // Without a unique key the table can hold Coins twice, as 500 and as 7, and nothing says
         // which of them is the value.
         Exec(file,
              "CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL "
              "CHECK(kind IN ('int','float','string')), value NOT NULL);"
              "INSERT INTO prefs VALUES ('Coins', 'int', 500), ('Coins', 'int', 7)");
       },
       "another layout"},
      {"a view named prefs",
       [](const fs::path& file) {
         // A view answers a SELECT on the same three columns just as the table would, but SQLite
         // does not write to a view that has no INSTEAD OF trigger.
         Exec(file, "CREATE VIEW prefs AS SELECT 'Coins' AS key, 'int' AS kind, 500 AS value");
       },
       "'prefs' is a view"},
      {"another program's database",
       [](const fs::path& file) {
         Exec(file, "CREATE TABLE scores(name, points); INSERT INTO scores VALUES ('a', 1)");
       },
       "no prefs table"},
  };

  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite3";
    c.make(file);
    // Read before the open, because afterwards this path holds the replacement and the old bytes
    // are found only under the copy's name.
    const std::string oldBytes = ReadBytes(file);

    platform::LogCapture log;
    std::string error;
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(log.Contains("ERROR")) << "the player's loss must be logged";
    EXPECT_TRUE(log.Contains(file.string()));
    if (c.detail) {
      EXPECT_TRUE(log.Contains(c.detail)) << (log.lines.empty() ? "" : log.lines.front());
    }

    const std::vector<fs::path> copies = CorruptCopies(dir.path());
    // Fatal, since the lines below use the first entry.
    ASSERT_EQ(copies.size(), 1u);
    // Compared with == inside EXPECT_TRUE so that a mismatch prints the sentence and not thousands
    // of binary bytes.
    EXPECT_TRUE(ReadBytes(copies[0]) == oldBytes) << "the old bytes must be kept as they were";
    EXPECT_TRUE(log.Contains(copies[0].string()));

    // The replacement is a working store, and stays one on the next launch.
    store->SetInt("after", 1);
    store.reset();
    store = SqlitePrefStore::Open(file, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->GetInt("after"), 1);
    // Still the one copy: the replacement was accepted on the second open and not moved aside in
    // its turn.
    EXPECT_EQ(CorruptCopies(dir.path()).size(), 1u);
  }
}

TEST(SqlitePrefStore, StaleCompanionFilesMoveAsideWithTheFile) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  WriteBytes(file, NoiseBytes(4096));
  // SQLite looks for a log under the database's name plus "-wal". One left behind would sit beside
  // the new database as if it belonged to it.
  WriteBytes(dir.path() / "prefs.sqlite3-wal", "old wal");
  WriteBytes(dir.path() / "prefs.sqlite3-shm", "old shm");

  platform::LogCapture quiet;  // The move aside is logged; not wanted on stderr here.
  std::string error;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  const std::vector<fs::path> copies = CorruptCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  // The companions take the full name of the copy plus their suffix, so they stay matched to it by
  // the same naming rule SQLite uses.
  EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), "old wal");
  EXPECT_EQ(ReadBytes(copies[0].string() + "-shm"), "old shm");
}

TEST(SqlitePrefStore, CorruptCopyPathTakesTheFirstFreeName) {
  using namespace std::chrono;
  // The 900 milliseconds are dropped and not rounded: the expected name ends in 42 seconds, not
  // 43. The name is in UTC, as the Z says.
  const system_clock::time_point when =
      sys_days{year{2026} / 12 / 22} + hours{20} + minutes{46} + seconds{42} + milliseconds{900};
  const std::string base = "prefs.sqlite3.corrupt-20261222T204642Z";

  struct Case {
    std::vector<std::string> taken;
    std::string expected;
  };
  // The suffix counts up from -1 until a name is free. A taken "-1" alone does not matter while
  // the plain name is free, and the live file's own name does not count as a copy.
  const std::vector<Case> cases = {
      {{}, base},
      {{base}, base + "-1"},
      {{base, base + "-1"}, base + "-2"},
      {{base + "-1"}, base},
      {{"prefs.sqlite3"}, base},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TempDir dir;
    for (const std::string& name : c.taken) WriteBytes(dir.path() / name, "x");
    EXPECT_EQ(SqlitePrefStore::CorruptCopyPath(dir.path() / "prefs.sqlite3", when), dir.path() / c.expected);
  }
}

TEST(SqlitePrefStore, UnwritableLocationGivesNullAndAnError) {
  struct Case {
    const char* name;
    bool needsPermissions;  // Root writes anyway, so these cannot fail for it.
    std::function<fs::path(const fs::path& dir)> place;
  };
  // In each case Open must give null, name the path in the error and move nothing aside. A missing
  // folder is not created, and a folder in the file's place is left there, unlike the FIFO in the
  // test above that gets replaced.
  const std::vector<Case> cases = {
      {"folder is a regular file", false,
       [](const fs::path& dir) {
         WriteBytes(dir / "data", "x");
         return dir / "data" / "prefs.sqlite3";
       }},
      {"folder is missing", false, [](const fs::path& dir) { return dir / "no" / "prefs.sqlite3"; }},
      {"file is a folder", false,
       [](const fs::path& dir) {
         fs::create_directory(dir / "prefs.sqlite3");
         return dir / "prefs.sqlite3";
       }},
      {"folder is read-only", true,
       [](const fs::path& dir) {
         fs::create_directory(dir / "locked");
         // Read and execute without write: names in the folder can be looked up, but no file can
         // be created in it.
         fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         return dir / "locked" / "prefs.sqlite3";
       }},
      {"file is read-only", true,
       [](const fs::path& dir) {
         // The file is written in full before the permission goes, so its content is sound and
         // being unable to write is the sole problem. That must not be mistaken for an unreadable
         // file.
         WriteHealthyFile(dir / "prefs.sqlite3");
         fs::permissions(dir / "prefs.sqlite3", fs::perms::owner_read);
         return dir / "prefs.sqlite3";
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPermissions && geteuid() == 0) continue;
    TempDir dir;
    const fs::path file = c.place(dir.path());

    std::string error;
    EXPECT_EQ(SqlitePrefStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    // The error pointer is optional: with null, the same failure still gives null.
    EXPECT_EQ(SqlitePrefStore::Open(file, nullptr), nullptr);
    EXPECT_TRUE(CorruptCopies(dir.path()).empty()) << "a readable file must stay where it is";

    std::error_code ignored;  // Lets TempDir clean up.
    // Only the read-only folder case has made "locked". The overload with an error code keeps the
    // call from throwing in the others, where the path does not exist.
    fs::permissions(dir.path() / "locked", fs::perms::owner_all, ignored);
  }
}

TEST(SqlitePrefStore, WritesThatReturnedSurviveSigkill) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  // The child sends one byte through this pipe once its writes have returned, so the parent knows
  // when to kill it without guessing at a delay.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child makes no test assertions, as their results would stay in its own copy of the
  // process. It reports by the byte instead: 'e' if the store did not open, 'k' after the last
  // write.
  if (child == 0) {
    close(ready[0]);
    std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, nullptr);
    char signal = 'e';
    if (store) {
      store->SetInt("coins", 250);
      store->SetFloat("volume", 0.8f);
      store->SetString("car", "hatchback");
      // The same key changes from a string to an integer, so after the kill it has to read 3 as an
      // integer and empty as a string. "tutorial" is set and then deleted, and must not come back.
      store->SetInt("car", 3);
      store->SetInt("tutorial", 1);
      store->DeleteKey("tutorial");
      signal = 'k';
    }
    if (write(ready[1], &signal, 1) != 1) _exit(2);
    // Waiting here keeps the store open until the kill. If the child returned or left the block,
    // the store's destructor could close the file in good order and there would be no crash to
    // recover from.
    for (;;) pause();
  }

  // The parent has to give up its own writing end. While it stayed open, read would wait for ever
  // if the child died before sending; with it closed, read returns 0 and the check on got fails.
  close(ready[1]);
  char signal = 0;
  const ssize_t got = read(ready[0], &signal, 1);
  close(ready[0]);
  // The child is killed and waited for before the results are checked, so a failed assertion does
  // not leave it running in pause().
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(signal, 'k') << "the child could not open the store";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The writes must still be only in the log, or the test proves nothing about it.
  ASSERT_GT(fs::file_size(dir.path() / "prefs.sqlite3-wal"), 0u);

  std::string error;
  std::unique_ptr<SqlitePrefStore> store = SqlitePrefStore::Open(file, &error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("coins"), 250);
  EXPECT_EQ(store->GetFloat("volume"), 0.8f);
  EXPECT_EQ(store->GetInt("car"), 3);
  EXPECT_EQ(store->GetString("car"), "");
  EXPECT_FALSE(store->HasKey("tutorial"));
}

}  // namespace
