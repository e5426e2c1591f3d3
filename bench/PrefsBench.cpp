// Preference cost on a real file: a settings slider writes on every step, and
// the game reads progress keys while building scenes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/prefs/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

// A store on a file in its own temp folder, removed afterwards.
class BenchStore {
 public:
  explicit BenchStore(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "velmora-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      state.SkipWithError("cannot make a temp folder");
      return;
    }
    dir_ = pattern;
    std::string error;
    store = platform::SqlitePrefStore::Open(dir_ / "prefs.sqlite3", &error);
    if (!store) state.SkipWithError(error.c_str());
  }
  ~BenchStore() {
    store.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  std::unique_ptr<platform::SqlitePrefStore> store;

 private:
  fs::path dir_;
};

// About as many keys as a player with full progress has.
void Fill(platform::PrefStore& store) {
  for (int i = 0; i < 200; ++i) store.SetInt("level." + std::to_string(i) + ".stars", i % 4);
}

// One committed transaction per call, new value each time.
void BM_PrefSetIntDurable(benchmark::State& state) {
  BenchStore bench(state);
  if (!bench.store) return;
  Fill(*bench.store);
  int32_t value = 0;
  for (auto _ : state) bench.store->SetInt("settings.volume", ++value);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefSetIntDurable);

void BM_PrefGetInt(benchmark::State& state) {
  BenchStore bench(state);
  if (!bench.store) return;
  Fill(*bench.store);
  const std::string key = "level.117.stars";
  for (auto _ : state) benchmark::DoNotOptimize(bench.store->GetInt(key));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefGetInt);

}  // namespace
