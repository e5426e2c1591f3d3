// A grant that writes several keys is kept whole or not at all: the process
// is killed right after each write of the operation in turn (and after its
// commit), and the store file reopened each time must hold all of the
// operation or none of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "ads/Data_Kest.h"
#include "menus/AchievementsManager.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/core/Engine.h"
#include "platform/daily_rewards/DailyRewards.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "shell/DatabaseManager.h"
#include "shell/PrefKeys.h"
#include "support/RunProcess.h"

namespace {

namespace fs = std::filesystem;
using platform::PrefStore;
using platform::SqlitePrefStore;

// The file-backed store, killing its process right after the write (or the
// batch commit) numbered `killAt` once armed: the moment of a crash.
class KillingStore final : public PrefStore {
 public:
  // Takes ownership of the real store. Writes are numbered from 1, so a `killAt` of 1 kills right
  // after the first armed write.
  KillingStore(std::unique_ptr<SqlitePrefStore> inner, int killAt)
      : inner_(std::move(inner)), killAt_(killAt) {}
  // Stays false while a scene is built and steered, so writes made on the way are not numbered.
  // Each `run` sets it just before the call under test, and nothing clears it again.
  bool armed = false;

  int32_t GetInt(std::string_view k) const override { return inner_->GetInt(k); }
  float GetFloat(std::string_view k) const override { return inner_->GetFloat(k); }
  std::string GetString(std::string_view k) const override { return inner_->GetString(k); }
  bool HasKey(std::string_view k) const override { return inner_->HasKey(k); }
  std::vector<Entry> All() const override { return inner_->All(); }
  // The inner store gets the write first and the count follows, so a kill at write n leaves n
  // writes handed over, never n - 1. The other writing overrides keep the same order.
  void SetInt(std::string_view k, int32_t v) override {
    inner_->SetInt(k, v);
    Wrote();
  }
  void SetFloat(std::string_view k, float v) override {
    inner_->SetFloat(k, v);
    Wrote();
  }
  void SetString(std::string_view k, std::string_view v) override {
    inner_->SetString(k, v);
    Wrote();
  }
  void DeleteKey(std::string_view k) override {
    inner_->DeleteKey(k);
    Wrote();
  }
  // Opening a batch is forwarded without being counted; the numbered points are sets, deletes and
  // commits.
  void BeginBatch() override { inner_->BeginBatch(); }
  // A commit takes a number of its own. For a batch of three sets, kills 1 to 3 fall inside the
  // batch and kill 4 falls just after the commit, the first point at which the file must hold
  // everything.
  bool CommitBatch() override {
    const bool kept = inner_->CommitBatch();
    Wrote();
    return kept;
  }

 private:
  // The test of `armed` comes first, so `writes_` stays at 0 until arming. SIGKILL cannot be
  // caught, so no destructor or exit handler gets a chance to finish or undo the work.
  void Wrote() {
    if (armed && ++writes_ == killAt_) raise(SIGKILL);
  }
  std::unique_ptr<SqlitePrefStore> inner_;
  int killAt_;
  int writes_ = 0;
};

using Value = PrefStore::Value;
using Keys = std::map<std::string, Value>;

// One operation of the menus: the store it starts from, what it leaves when
// it completes, and the scene and call that make it happen.
struct Grant {
  // Shown through SCOPED_TRACE, so a failure names the operation it belongs to.
  const char* name;
  // Seeded into a fresh file before each run. A key listed in `after` but not here must be absent
  // from the file when the operation left no trace.
  Keys before;
  Keys after;  // every key the operation changes, with its value once done
  // Gets the store besides the engine because it has to arm it itself, between preparing the scene
  // and making the call.
  std::function<void(platform::Engine&, KillingStore&)> run;
};

// A variant holds one alternative at a time, so at most one of the three tests matches per key and
// the value keeps its stored type.
void Write(PrefStore& store, const Keys& keys) {
  for (const auto& [key, value] : keys) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
  }
}

// Searches the full listing rather than using a typed getter: GetInt has to return some number
// even for a missing key, while here absent must stay distinct from 0.
std::optional<Value> Read(const PrefStore& store, const std::string& key) {
  for (const PrefStore::Entry& e : store.All())
    if (e.key == key) return e.value;
  return std::nullopt;
}

// One fixed moment serves as both the clock's setting and the expected LastRewardTime, so the
// comparison does not depend on when the test runs.
const int64_t kNow = *platform::ParseUtcTime("2027-01-01T10:00:00Z");

void AddStore(platform::Engine& engine) {
  engine.CreateObject("DatabaseManager").AddComponent<DatabaseManager>();
}

// Each entry pairs its stored keys with the arithmetic of the scene built in its `run`; changing a
// price, reward or video count there means changing `after` too.
std::vector<Grant> Grants() {
  std::vector<Grant> grants;
  // Vehicle 4 costs 1000 here, so 5000 coins become 4000, and the same purchase raises achievement
  // 2. All three keys have to arrive together.
  grants.push_back({"purchase of vehicle 4",
                    {{"Coins", 5000}},
                    {{"Coins", 4000}, {"Vehicle4", 1}, {"Achievement2Available", 1}},
                    [](platform::Engine& engine, KillingStore& store) {
                      VehicleSelection* showroom = nullptr;
                      {
                        platform::Engine::BuildScope scope(engine);
                        AddStore(engine);
                        showroom =
                            engine.CreateObject("VehicleSelectionPanel").AddComponent<VehicleSelection>();
                        showroom->prices = {0, 100, 200, 300, 1000};
                        showroom->videoCounter = {0, 1, 1, 1, 3};
                        for (int i = 0; i < 5; ++i)
                          showroom->vehicles.push_back(&engine.CreateObject("Vehicle" + std::to_string(i)));
                      }
                      // Four steps lead from vehicle 0 to vehicle 4. They come before arming, so
                      // whatever browsing stores is not part of the grant.
                      showroom->Next(), showroom->Next(), showroom->Next(), showroom->Next();
                      store.armed = true;
                      showroom->BuyVehicle();
                    }});
  // Two videos are already counted and vehicle 4 needs three, so this one brings the count to 3
  // and unlocks it. The pending-reward flag drops to 0 in the same operation.
  grants.push_back({"vehicle unlocked by its last video",
                    {{"IsVehicleReward", 1}, {"Video4Count", 2}},
                    {{"IsVehicleReward", 0}, {"Video4Count", 3}, {"Vehicle4", 1}},
                    [](platform::Engine& engine, KillingStore& store) {
                      VehicleSelection* showroom = nullptr;
                      {
                        platform::Engine::BuildScope scope(engine);
                        AddStore(engine);
                        showroom =
                            engine.CreateObject("VehicleSelectionPanel").AddComponent<VehicleSelection>();
                        showroom->prices = {0, 100, 200, 300, 1000};
                        showroom->videoCounter = {0, 1, 1, 1, 3};
                        for (int i = 0; i < 5; ++i)
                          showroom->vehicles.push_back(&engine.CreateObject("Vehicle" + std::to_string(i)));
                      }
                      showroom->Next(), showroom->Next(), showroom->Next(), showroom->Next();
                      store.armed = true;
                      // Enters through the ad callback rather than the showroom's own method, so
                      // that clearing IsVehicleReward is covered along with the count and the
                      // unlock.
                      Data_Kest::RewardedAdWatched(engine);
                    }});
  // 100 coins plus the reward of 2000 give 2100. The available flag must fall together with the
  // payment, or a crash could leave a paid achievement still claimable.
  grants.push_back({"achievement claim",
                    {{"Coins", 100}, {"Achievement3Available", 1}},
                    {{"Coins", 2100}, {"Achievement3Available", 0}, {"Achievement3Claimed", 1}},
                    [](platform::Engine& engine, KillingStore& store) {
                      AchievementsManager* panel = nullptr;
                      {
                        platform::Engine::BuildScope scope(engine);
                        AddStore(engine);
                        panel = engine.CreateObject("AchievementsPanel").AddComponent<AchievementsManager>();
                        // Index 3 has to exist before its reward is set.
                        panel->achievements.resize(7);
                        panel->achievements[3].reward = 2000;
                      }
                      store.armed = true;
                      panel->ClaimAchievement(3);
                    }});
  // The claim adds 5000 to the 10 coins and records day 1 with its time. Sound, Controls and
  // QualityLevel are seeded but not listed in `after`, so they are not compared.
  grants.push_back({"daily claim of a coin day",
                    {{"Coins", 10}, {"Sound", 1.0f}, {"Controls", 0}, {"QualityLevel", 3}},
                    {{"Coins", 5010}, {"LastReward", 1}, {"LastRewardTime", std::to_string(kNow)}},
                    [](platform::Engine& engine, KillingStore& store) {
                      platform::DailyRewards* daily = nullptr;
                      // Set before the scene is built; the claim must store exactly this second as
                      // text.
                      engine.device.wallClock.Set(kNow, engine.time.realtimeSinceStartup);
                      {
                        platform::Engine::BuildScope scope(engine);
                        AddStore(engine);
                        engine.CreateObject("MainMenu").AddComponent<MainMenu>();
                        daily =
                            engine.CreateObject("DailyRewardPanel").AddComponent<platform::DailyRewards>();
                      }
                      engine.RunFrame(1.0 / 60.0);  // the menu starts
                      store.armed = true;
                      daily->ClaimDailyReward();
                    }});
  // The last claim lies 25 hours, or 90000 seconds, back and LastReward is 2, so this claim moves
  // it to 3 and yields vehicle 7 instead of coins.
  grants.push_back({"daily claim of a vehicle day",
                    {{"LastReward", 2},
                     {"LastRewardTime", std::to_string(kNow - 25 * 3600)},
                     {"Sound", 1.0f},
                     {"Controls", 0},
                     {"QualityLevel", 3}},
                    {{"Vehicle7", 1}, {"LastReward", 3}, {"LastRewardTime", std::to_string(kNow)}},
                    [](platform::Engine& engine, KillingStore& store) {
                      platform::DailyRewards* daily = nullptr;
                      engine.device.wallClock.Set(kNow, engine.time.realtimeSinceStartup);
                      {
                        platform::Engine::BuildScope scope(engine);
                        AddStore(engine);
                        engine.CreateObject("MainMenu").AddComponent<MainMenu>();
                        daily =
                            engine.CreateObject("DailyRewardPanel").AddComponent<platform::DailyRewards>();
                      }
                      // The first frame runs unarmed, which keeps any write made at start-up out
                      // of the numbering.
                      engine.RunFrame(1.0 / 60.0);
                      store.armed = true;
                      daily->ClaimDailyReward();
                    }});
  return grants;
}

// Killed is the planned death by SIGKILL and Finished a clean exit with fewer than `killAt`
// counted writes. Failed covers the rest: no fork, a store that would not open, another signal or
// another exit code.
enum class Outcome { Killed, Finished, Failed };

// Runs the grant in a child process over the store file, killed at write `killAt`.
Outcome RunChild(const fs::path& file, const Grant& grant, int killAt) {
  // The kill has to strike a separate process, since the test itself must live on to inspect the
  // file.
  const pid_t child = fork();
  if (child < 0) return Outcome::Failed;
  if (child == 0) {
    std::unique_ptr<SqlitePrefStore> sqlite = SqlitePrefStore::Open(file, nullptr);
    // Any code other than 0 reaches the parent as Failed. `_exit` skips the exit handlers and
    // buffered output that the child copied from the test process.
    if (!sqlite) _exit(3);
    auto store = std::make_unique<KillingStore>(std::move(sqlite), killAt);
    // Taken before the pointer is moved into the engine. The object itself stays where it is, so
    // the reference holds while the engine owns the store.
    KillingStore& killing = *store;
    {
      // The inner block destroys the engine before `_exit`, which would not run destructors. The
      // store is still armed then, so writes made during teardown are numbered too.
      platform::Engine engine;
      engine.SetPrefStore(std::move(store));
      grant.run(engine, killing);
    }
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return Outcome::Failed;
  // Only SIGKILL counts as the intended crash; a segmentation fault in the operation comes out as
  // Failed.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Outcome::Killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Outcome::Finished;
  return Outcome::Failed;
}

// Strings are quoted so that a stored text "1" can be told from the number 1 in a failure message.
std::string Show(const std::optional<Value>& v) {
  if (!v) return "absent";
  if (const auto* i = std::get_if<int32_t>(&*v)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&*v)) return std::to_string(*f);
  return "\"" + std::get<std::string>(*v) + "\"";
}

// Raises the kill point by one per round until the child gets through alive. An operation with
// four counted writes is killed in rounds 1 to 4 and finishes in round 5, which ends its loop.
TEST(GrantCrash, AKillAtAnyWriteOfAGrantLeavesAllOfItOrNone) {
  for (const Grant& grant : Grants()) {
    SCOPED_TRACE(grant.name);
    int killAt = 1;
    for (;; ++killAt) {
      // Bounds the loop: an operation with 19 or more counted writes fails here and needs a higher
      // limit.
      ASSERT_LT(killAt, 20) << "the operation never finished";
      // A new directory per round, so nothing left by an earlier kill can pass for the result of
      // this one.
      TempDir dir;
      const fs::path file = fs::path(dir.path) / "prefs.sqlite3";
      {
        // Scoped so that the connection closes before the fork; an SQLite connection must not be
        // carried into a child process.
        std::unique_ptr<SqlitePrefStore> seed = SqlitePrefStore::Open(file, nullptr);
        ASSERT_NE(seed, nullptr);
        Write(*seed, grant.before);
      }
      const Outcome outcome = RunChild(file, grant, killAt);
      ASSERT_NE(outcome, Outcome::Failed) << "kill at write " << killAt;

      // A new connection shows what reached the file, not what the dead child held in memory.
      std::unique_ptr<SqlitePrefStore> reopened = SqlitePrefStore::Open(file, nullptr);
      ASSERT_NE(reopened, nullptr);
      int done = 0, untouched = 0;
      std::string seen;
      for (const auto& [key, value] : grant.after) {
        const std::optional<Value> now = Read(*reopened, key);
        const auto was = grant.before.find(key);
        // A key the operation creates has no old value, so untouched means absent for it.
        const std::optional<Value> old =
            was == grant.before.end() ? std::nullopt : std::optional<Value>(was->second);
        // Each comparison adds 0 or 1. A purchase stopped before its commit gives done 0 and
        // untouched 3; if only the coins had been written it would be 1 and 2, and neither total
        // would reach 3.
        done += now == value;
        untouched += now == old;
        seen += " " + key + "=" + Show(now);
      }
      const int keys = static_cast<int>(grant.after.size());
      EXPECT_TRUE(done == keys || untouched == keys)
          << "killed after write " << killAt << ", the store holds part of the grant:" << seen;
      // The check above would also accept a file left as it was, so a run that finished is held to
      // the stricter rule.
      if (outcome == Outcome::Finished) {
        EXPECT_EQ(done, keys) << "the finished operation kept everything:" << seen;
        break;
      }
    }
    // The loop ends at the number of counted writes plus one; ending at 1 would mean nothing was
    // written and no crash tried.
    EXPECT_GE(killAt, 2) << "the operation wrote nothing";
  }
}

}  // namespace
