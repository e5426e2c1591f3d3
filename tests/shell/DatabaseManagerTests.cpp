/*
 * Checks that progress written through a DatabaseManager reaches a preference store that outlives
 * it. Launch builds an engine over the shared disk contents and starts the scene that creates the
 * manager; a test then works through DatabaseManager::instance and compares its answers with the
 * raw keys. Values meant to be there at the start go on the disk before Launch. Other tests check
 * the key names without an engine, and the text that packs level stars as digits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "shell/DatabaseManager.h"
#include "shell/PrefKeys.h"

using platform::Engine;
using platform::Object;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stands for a preference file that outlives one run of the app: each
// "launch" is a fresh Engine over the same store contents.
struct StoreFixture : ::testing::Test {
  std::shared_ptr<platform::MemoryPrefStore> disk = std::make_shared<platform::MemoryPrefStore>();

  // A store that forwards to `disk`, so the Engine may own it.
  struct SharedStore : platform::PrefStore {
    // Shared ownership leaves the contents with the fixture when an engine and the wrapper it owns
    // are destroyed, so a second launch sees the first one's writes.
    std::shared_ptr<platform::MemoryPrefStore> s;
    explicit SharedStore(std::shared_ptr<platform::MemoryPrefStore> d) : s(std::move(d)) {}
    int32_t GetInt(std::string_view k) const override { return s->GetInt(k); }
    float GetFloat(std::string_view k) const override { return s->GetFloat(k); }
    std::string GetString(std::string_view k) const override { return s->GetString(k); }
    void SetInt(std::string_view k, int32_t v) override { s->SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { s->SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { s->SetString(k, v); }
    bool HasKey(std::string_view k) const override { return s->HasKey(k); }
    void DeleteKey(std::string_view k) override { s->DeleteKey(k); }
    std::vector<Entry> All() const override { return s->All(); }
    void BeginBatch() override { s->BeginBatch(); }
    bool CommitBatch() override { return s->CommitBatch(); }
  };

  // The preference store is set before the scene starts, because the manager created there reads
  // its starting values from it. The caller owns the engine: letting go of it ends the run, which
  // the tests do before launching again, since the instance is shared by the process.
  std::unique_ptr<Engine> Launch() {
    auto engine = std::make_unique<Engine>();
    engine->SetPrefStore(std::make_unique<SharedStore>(disk));
    engine->SetBuildList({
        {"boot", [](Engine& e) { e.CreateObject("store").AddComponent<DatabaseManager>(); }},
        {"menu", [](Engine& e) { e.CreateObject("store copy").AddComponent<DatabaseManager>(); }},
    });
    engine->StartScene(0);
    return engine;
  }
};

TEST_F(StoreFixture, AFreshInstallReadsEverythingAsZeroAndWritesNothing) {
  auto engine = Launch();
  DatabaseManager& db = *DatabaseManager::instance;
  EXPECT_EQ(db.GetCoins(), 0);
  EXPECT_EQ(db.GetCurrentMode(), 0);
  EXPECT_EQ(db.GetCityLevelsUnlocked(), 0);
  EXPECT_EQ(db.GetPortLevelsUnlocked(), 0);
  EXPECT_EQ(db.GetCurrentLevel(), 0);
  EXPECT_EQ(db.GetCurrentVehicle(), 0);
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(db.GetVehicle(i), 0) << i;
  // A second of frames gives delayed or per-frame work a chance to write. The disk must still hold
  // no key: reading an absent value as 0 does not store that 0.
  engine->Simulate(1.0f, kFrame);
  EXPECT_TRUE(disk->All().empty());
}

TEST_F(StoreFixture, ProgressSurvivesARestart) {
  {
    // The inner scope destroys this engine before the second launch, so the values read back must
    // come from the disk.
    auto engine = Launch();
    DatabaseManager& db = *DatabaseManager::instance;
    db.AddCoins(250);
    db.AddCoins(100);
    db.SubtractCoins(50);
    db.SetVehicle(3);
    db.SetCurrentVehicle(3);
    db.SetCityLevelsUnlocked(4);
    db.SetPortLevelsUnlocked(2);
    db.SetCurrentLevel(1);
    db.SetCurrentMode(2);
  }
  EXPECT_FALSE(DatabaseManager::instance) << "the instance goes with its app";
  auto engine = Launch();
  DatabaseManager& db = *DatabaseManager::instance;
  EXPECT_EQ(db.GetCoins(), 300);
  EXPECT_EQ(disk->GetInt("Coins"), 300);
  EXPECT_EQ(disk->GetInt("Vehicle3"), 1);
  EXPECT_EQ(db.GetVehicle(3), 1);
  EXPECT_EQ(db.GetCurrentVehicle(), 3);
  EXPECT_EQ(db.GetCityLevelsUnlocked(), 4);
  EXPECT_EQ(db.GetPortLevelsUnlocked(), 2);
  EXPECT_EQ(db.GetCurrentLevel(), 1);
  EXPECT_EQ(db.GetCurrentMode(), 2);
}

TEST_F(StoreFixture, TheFirstStoreSurvivesScenesAndALaterCopyRemovesItself) {
  auto engine = Launch();
  DatabaseManager* first = DatabaseManager::instance.Get();
  first->AddCoins(100);
  disk->SetInt(PrefKeys::Coins, 999);  // the copy would load this if it took over
  engine->LoadScene("menu");
  engine->RunFrame(kFrame);
  engine->RunFrame(kFrame);
  EXPECT_EQ(DatabaseManager::instance.Get(), first);
  EXPECT_EQ(first->GetCoins(), 100);
  EXPECT_EQ(engine->FindObject("store copy"), nullptr);
  EXPECT_NE(engine->FindObject("store"), nullptr);
}

TEST_F(StoreFixture, TheModeIsHeldInMemoryUntilTheNextStart) {
  {
    auto engine = Launch();
    DatabaseManager& db = *DatabaseManager::instance;
    db.SetCurrentMode(2);
    EXPECT_EQ(disk->GetInt(PrefKeys::Mode), 2);
    // This reaches the disk but leaves the mode held by the manager alone: it still answers 2, and
    // the next launch picks up the 1.
    db.SetGenericInt(PrefKeys::Mode, 1);  // behind the store's back
    EXPECT_EQ(db.GetCurrentMode(), 2);
  }
  auto engine = Launch();
  EXPECT_EQ(DatabaseManager::instance->GetCurrentMode(), 1);
}

TEST_F(StoreFixture, TheBalanceStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
  struct Case {
    const char* what;
    int32_t before;
    bool add;
    int32_t amount;
    int32_t after;
  };
  // INT32_MAX - 10 plus 100 would pass the top by 90, so it stops at INT32_MAX. Subtracting
  // INT32_MIN from 0 would give 2147483648, one more than an int32_t holds, so negating the amount
  // in 32 bits would not do. The last row lands exactly on the top.
  const Case cases[] = {
      {"no lower bound but the range's", 0, false, 30, -30},
      {"adding past the top", INT32_MAX - 10, true, 100, INT32_MAX},
      {"adding the largest amount to the largest balance", INT32_MAX, true, INT32_MAX, INT32_MAX},
      {"subtracting past the bottom", INT32_MIN + 5, false, 100, INT32_MIN},
      {"adding the most negative amount", -1, true, INT32_MIN, INT32_MIN},
      {"subtracting the most negative amount", 0, false, INT32_MIN, INT32_MAX},
      {"an ordinary change near the top", INT32_MAX - 100, true, 100, INT32_MAX},
  };
  for (const Case& c : cases) {
    // Written before Launch so that the manager starts from it; the engine below is destroyed at
    // the end of each pass.
    disk->SetInt(PrefKeys::Coins, c.before);
    auto engine = Launch();
    DatabaseManager& db = *DatabaseManager::instance;
    if (c.add)
      db.AddCoins(c.amount);
    else
      db.SubtractCoins(c.amount);
    EXPECT_EQ(db.GetCoins(), c.after) << c.what;
    EXPECT_EQ(disk->GetInt(PrefKeys::Coins), c.after) << c.what << ": the stored balance";
  }
}

TEST_F(StoreFixture, GenericAccessPassesStraightThrough) {
  auto engine = Launch();
  DatabaseManager& db = *DatabaseManager::instance;
  db.SetGenericFloat(PrefKeys::Sound, 0.25f);
  db.SetGenericString("Nickname", "Ada");
  db.SetGenericInt(PrefKeys::AchievementAvailable(5), 1);
  EXPECT_FLOAT_EQ(db.GetGenericFloat(PrefKeys::Sound), 0.25f);
  EXPECT_EQ(db.GetGenericString("Nickname"), "Ada");
  EXPECT_EQ(disk->GetInt("Achievement5Available"), 1);
  EXPECT_EQ(db.GetGenericInt("NeverWritten"), 0);
}

TEST(PrefKeys, ComposedKeysUseDecimalIndicesWithoutPadding) {
  EXPECT_EQ(PrefKeys::Vehicle(7), "Vehicle7");
  EXPECT_EQ(PrefKeys::Vehicle(16), "Vehicle16");
  EXPECT_EQ(PrefKeys::VideoCount(3), "Video3Count");
  EXPECT_EQ(PrefKeys::AchievementClaimed(5), "Achievement5Claimed");
  EXPECT_EQ(PrefKeys::AchievementAvailable(1), "Achievement1Available");
}

TEST(PrefKeys, TheTableNamesTheDailyPrizePackagesOwnKeys) {
  // Both sides name the same stored entry, so a key changed in one place alone would make the two
  // read different values.
  EXPECT_EQ(PrefKeys::LastReward, platform::DailyRewards::kLastRewardKey);
  EXPECT_EQ(PrefKeys::LastRewardTime, platform::DailyRewards::kLastRewardTimeKey);
}

}  // namespace

// The best stars of every level of a mode live in one text key, a digit per
// level: raised, never lowered, kept across launches, each mode on its own.
TEST_F(StoreFixture, LevelStarsAreRaisedNeverLoweredAndKeptPerMode) {
  {
    auto engine = Launch();
    DatabaseManager& db = *DatabaseManager::instance;
    EXPECT_EQ(db.GetLevelStars(LevelMode::City, 3), 0);
    EXPECT_EQ(db.RaiseLevelStars(LevelMode::City, 3, 2), 2);
    EXPECT_EQ(db.RaiseLevelStars(LevelMode::City, 3, 1), 2) << "a worse run keeps the best";
    EXPECT_EQ(db.RaiseLevelStars(LevelMode::City, 0, 3), 3);
    EXPECT_EQ(db.RaiseLevelStars(LevelMode::Port, 39, 1), 1);
    EXPECT_EQ(db.RaiseLevelStars(LevelMode::Free, 0, 3), 0) << "free mode has no levels";
    EXPECT_EQ(db.RaiseLevelStars(LevelMode::City, 5, 9), 3) << "no more than three";
  }
  // Digits are indexed by level from 0: level 0 has 3, level 3 has 2, level 5 has 3, and the
  // untouched levels between hold 0.
  EXPECT_EQ(disk->GetString(PrefKeys::StarsCity), "300203");
  EXPECT_EQ(disk->GetString(PrefKeys::StarsPort), std::string(39, '0') + "1");
  auto engine = Launch();
  DatabaseManager& db = *DatabaseManager::instance;
  EXPECT_EQ(db.GetLevelStars(LevelMode::City, 3), 2);
  EXPECT_EQ(db.GetLevelStars(LevelMode::City, 0), 3);
  EXPECT_EQ(db.GetLevelStars(LevelMode::Port, 0), 0);
  // Level 24 lies past the end of the six-digit text and -1 before its start; both read as no
  // stars.
  EXPECT_EQ(db.GetLevelStars(LevelMode::City, 24), 0);
  EXPECT_EQ(db.GetLevelStars(LevelMode::City, -1), 0);
}

TEST_F(StoreFixture, ADamagedStarsTextReadsAsNoStarsAndIsMendedOnTheNextRaise) {
  // By position: 3 is valid, x and - are no digits, 9 is above the allowed three, and 2 is valid.
  // The stored 9 reads as 0, whereas a raise to 9 is cut to 3.
  disk->SetString(PrefKeys::StarsCity, "3x9-2");
  auto engine = Launch();
  DatabaseManager& db = *DatabaseManager::instance;
  EXPECT_EQ(db.GetLevelStars(LevelMode::City, 0), 3);
  EXPECT_EQ(db.GetLevelStars(LevelMode::City, 1), 0);
  EXPECT_EQ(db.GetLevelStars(LevelMode::City, 2), 0);
  EXPECT_EQ(db.GetLevelStars(LevelMode::City, 4), 2);
  EXPECT_EQ(db.RaiseLevelStars(LevelMode::City, 1, 1), 1);
  // The raise also repairs the rest: level 1 becomes 1, the unusable places 2 and 3 become 0, and
  // the valid digits stay.
  EXPECT_EQ(disk->GetString(PrefKeys::StarsCity), "31002");
}
