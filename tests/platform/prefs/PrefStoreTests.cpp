// The behaviour every PrefStore backend owes its callers, run against each one.
// The "reopened" SQLite backend reads back through a new store on the same
// file, so the file itself (not just the cache in front of it) is held to the
// same table.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/core/StdCompat.h"
#include "platform/device/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"

namespace {

using namespace std::string_literals;
using platform::PrefStore;

// A backend supplies kName, Create and Reload, which the fixture reaches through its template
// parameter, so no common base class is needed. Nothing here outlives the object, so Reload hands
// the same store back.
struct MemoryBackend {
  static constexpr const char* kName = "Memory";
  std::unique_ptr<PrefStore> Create() { return std::make_unique<platform::MemoryPrefStore>(); }
  std::unique_ptr<PrefStore> Reload(std::unique_ptr<PrefStore> store) { return store; }
};

struct SqliteBackend {
  static constexpr const char* kName = "Sqlite";
  // Each store gets its own file so that cases do not see each other's keys.
  std::unique_ptr<PrefStore> Create() {
    // The counter goes up first, giving prefs-1.sqlite3, then prefs-2.sqlite3. The path is kept in
    // a member so that Reopen finds the same file later.
    file = dir.path() / ("prefs-" + std::to_string(++created) + ".sqlite3");
    return Reopen();
  }
  // Opens the file the member currently names, whether new or already written. A failed open is
  // recorded as a test failure with the reported message, and the caller still gets a store rather
  // than null.
  std::unique_ptr<PrefStore> Reopen() {
    std::string error;
    std::unique_ptr<PrefStore> store = platform::SqlitePrefStore::Open(file, &error);
    if (store) return store;
    ADD_FAILURE() << error;
    // Empty, so the case fails on its reads instead of crashing.
    return std::make_unique<platform::MemoryPrefStore>();
  }
  // Keeps the store open, so this variant tests reads through the instance that did the writing.
  std::unique_ptr<PrefStore> Reload(std::unique_ptr<PrefStore> store) { return store; }

  prefs_test::TempDir dir;
  std::filesystem::path file;
  int created = 0;
};

// Inherits the file handling and hides kName and Reload. Reload is not virtual, so this works only
// because the fixture holds the backend by its exact type.
struct SqliteReopenedBackend : SqliteBackend {
  static constexpr const char* kName = "SqliteReopened";
  std::unique_ptr<PrefStore> Reload(std::unique_ptr<PrefStore> store) {
    store.reset();  // Closed before the file is opened again, as on the next launch.
    return Reopen();
  }
};

// GoogleTest asks this for the suffix of each typed suite, so results read
// PrefStoreContract/Memory instead of PrefStoreContract/0.
struct BackendNames {
  template <typename Backend>
  static std::string GetName(int) {
    return Backend::kName;
  }
};

// Holds one backend and the store under test. A test calls Fresh, writes through store_, then
// reads through Reloaded, so one test body serves every backend.
template <typename Backend>
class PrefStoreContract : public testing::Test {
 protected:
  // The new store is made before the old one is released, which the SQLite backends allow by
  // taking a new file each time.
  void Fresh() { store_ = backend_.Create(); }
  // The store a later read goes through.
  PrefStore& Reloaded() {
    // Ownership passes through the backend, which may destroy the old store, so a reference
    // obtained earlier must not be used after this call.
    store_ = backend_.Reload(std::move(store_));
    return *store_;
  }

  // Declared before store_ and therefore destroyed after it: the store goes while the backend and
  // its directory object still exist.
  Backend backend_;
  std::unique_ptr<PrefStore> store_;
};

using Backends = testing::Types<MemoryBackend, SqliteBackend, SqliteReopenedBackend>;
TYPED_TEST_SUITE(PrefStoreContract, Backends, BackendNames);

// get_if gives null for a kind the value does not hold, so only the setter that matches the stored
// kind runs.
void Set(PrefStore& store, const std::string& key, const PrefStore::Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Bits, so that -0.0 and 0.0 differ and a lost denormal shows.
uint32_t Bits(float value) { return platform::compat::BitCast<uint32_t>(value); }

// The literal's type picks the kind: 3 is an int, 0.5f a float, and a literal with the s suffix a
// string.
struct Write {
  std::string key;
  PrefStore::Value value;
};

// Each row states what all three getters return, because values are not converted between kinds:
// after storing 3.0f, or the text 42, GetInt gives 0.
struct ReadCase {
  const char* name;
  std::vector<Write> writes;
  std::string key;  // Read back after the writes.
  bool has;
  int32_t asInt;
  float asFloat;
  std::string asString;
};

const std::vector<ReadCase>& ReadCases() {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Built once and reused by every backend. The s suffix keeps the full length of a literal with a
  // NUL inside, three characters for the a, NUL, b key, where a plain literal would end at the
  // NUL.
  static const std::vector<ReadCase> cases = {
      {"absent key", {}, "missing", false, 0, 0.0f, ""},
      {"prefix of a stored key", {{"levels", 3}}, "level", false, 0, 0.0f, ""},
      {"keys are case sensitive", {{"Volume", 0.5f}}, "volume", false, 0, 0.0f, ""},
      {"int", {{"coins", 1234}}, "coins", true, 1234, 0.0f, ""},
      {"int minimum", {{"k", INT32_MIN}}, "k", true, INT32_MIN, 0.0f, ""},
      {"int maximum", {{"k", INT32_MAX}}, "k", true, INT32_MAX, 0.0f, ""},
      {"float", {{"k", 0.1f}}, "k", true, 0, 0.1f, ""},
      {"whole float stays a float", {{"k", 3.0f}}, "k", true, 0, 3.0f, ""},
      {"negative zero keeps its sign", {{"k", -0.0f}}, "k", true, 0, -0.0f, ""},
      {"infinity", {{"k", -kInf}}, "k", true, 0, -kInf, ""},
      {"largest float", {{"k", FLT_MAX}}, "k", true, 0, FLT_MAX, ""},
      {"smallest denormal",
       {{"k", std::numeric_limits<float>::denorm_min()}},
       "k",
       true,
       0,
       std::numeric_limits<float>::denorm_min(),
       ""},
      {"string", {{"name", "Ünïcødé 🚗"s}}, "name", true, 0, 0.0f, "Ünïcødé 🚗"},
      {"empty string is present", {{"k", ""s}}, "k", true, 0, 0.0f, ""},
      {"string that looks like a number", {{"k", "42"s}}, "k", true, 0, 0.0f, "42"},
      {"string with a NUL byte", {{"k", "a\0b"s}}, "k", true, 0, 0.0f, "a\0b"s},
      {"long string", {{"k", std::string(200'000, 'x')}}, "k", true, 0, 0.0f, std::string(200'000, 'x')},
      {"empty key", {{"", 7}}, "", true, 7, 0.0f, ""},
      {"key with a NUL byte", {{"a\0b"s, 1}, {"a", 2}}, "a\0b"s, true, 1, 0.0f, ""},
      {"key cut at a NUL byte", {{"a\0b"s, 1}, {"a", 2}}, "a", true, 2, 0.0f, ""},
      {"last write wins", {{"k", 1}, {"k", 2}}, "k", true, 2, 0.0f, ""},
      {"int overwritten by float", {{"k", 7}, {"k", 1.5f}}, "k", true, 0, 1.5f, ""},
      {"float overwritten by string", {{"k", 1.5f}, {"k", "x"s}}, "k", true, 0, 0.0f, "x"},
      {"string overwritten by int", {{"k", "x"s}, {"k", -5}}, "k", true, -5, 0.0f, ""},
  };
  return cases;
}

TYPED_TEST(PrefStoreContract, ReadsEachKindAndTheAbsentValueOfOthers) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    // A new store for each row, since many rows reuse the key k.
    this->Fresh();
    // Order matters here: the overwriting rows expect the last write to win.
    for (const Write& write : c.writes) Set(*this->store_, write.key, write.value);

    PrefStore& store = this->Reloaded();
    EXPECT_EQ(store.HasKey(c.key), c.has);
    EXPECT_EQ(store.GetInt(c.key), c.asInt);
    EXPECT_EQ(Bits(store.GetFloat(c.key)), Bits(c.asFloat)) << store.GetFloat(c.key);
    EXPECT_EQ(store.GetString(c.key), c.asString);
  }
}

TYPED_TEST(PrefStoreContract, DefaultConstructedViewsAreEmptyStrings) {
  this->Fresh();
  // A default string_view has a null data pointer and length 0. A backend must store it as an
  // empty string that is present, not as a missing value.
  this->store_->SetString(std::string_view(), std::string_view());
  this->store_->SetInt("other", 1);

  PrefStore& store = this->Reloaded();
  EXPECT_TRUE(store.HasKey(""));
  EXPECT_TRUE(store.HasKey(std::string_view()));
  EXPECT_EQ(store.GetString(""), "");
  // The null view and the empty literal are one key, so together with the int there are two
  // entries.
  EXPECT_EQ(store.All().size(), 2u);
}

TYPED_TEST(PrefStoreContract, DeleteKeyRemovesOnlyThatKey) {
  this->Fresh();
  this->store_->SetInt("best.lap", 42);
  this->store_->SetString("best.car", "coupe");
  this->store_->DeleteKey("best.lap");
  // Deleting a key that was never stored must do no harm and must not create it.
  this->store_->DeleteKey("never.set");

  PrefStore& store = this->Reloaded();
  EXPECT_FALSE(store.HasKey("best.lap"));
  EXPECT_EQ(store.GetInt("best.lap"), 0);
  EXPECT_EQ(store.GetString("best.car"), "coupe");
  EXPECT_FALSE(store.HasKey("never.set"));

  // A deleted key can come back as any kind.
  store.SetFloat("best.lap", 2.5f);
  // This second reload may destroy the object that store refers to, so the read goes through the
  // returned reference.
  EXPECT_EQ(this->Reloaded().GetFloat("best.lap"), 2.5f);
}

TYPED_TEST(PrefStoreContract, AllIsSortedByKeyBytesAndTyped) {
  this->Fresh();
  PrefStore& writer = *this->store_;
  writer.SetString("b", "bee");
  writer.SetFloat("ab", 0.75f);
  writer.SetInt("a", 1);
  writer.SetInt("B", 2);
  writer.SetInt("", 3);
  writer.SetInt("gone", 4);
  writer.DeleteKey("gone");
  writer.SetFloat("a", 9.5f);  // Kind change shows in the listing.

  // Byte order puts B (0x42) before a (0x61), and a before the longer ab, with the empty key
  // first. The deleted key is absent, and a appears once, as the float that replaced the int.
  const std::vector<PrefStore::Entry> expected = {
      {"", 3}, {"B", 2}, {"a", 9.5f}, {"ab", 0.75f}, {"b", "bee"s}};
  const std::vector<PrefStore::Entry> all = this->Reloaded().All();
  ASSERT_EQ(all.size(), expected.size());
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(all[i].key, expected[i].key);
    // The index is the variant's kind, so a wrong kind shows up separately from a wrong value.
    EXPECT_EQ(all[i].value.index(), expected[i].value.index());
    EXPECT_TRUE(all[i].value == expected[i].value);
  }
}

TYPED_TEST(PrefStoreContract, NanIsRefusedAndTheOldValueKept) {
  // In place before the writes, so that it catches the message they cause.
  platform::LogCapture log;
  this->Fresh();
  this->store_->SetInt("sensitivity", 5);
  // The refused float must neither clear nor replace the int, so 5 stays; the next line has no old
  // value, so its key must stay absent.
  this->store_->SetFloat("sensitivity", std::nanf(""));
  this->store_->SetFloat("fresh", std::nanf(""));

  PrefStore& store = this->Reloaded();
  EXPECT_EQ(store.GetInt("sensitivity"), 5);
  EXPECT_FALSE(store.HasKey("fresh"));
  EXPECT_TRUE(log.Contains("NaN"));
}

}  // namespace
