// What one frame of the game costs on a level strewn with coins: city level 0
// with 1,000 or 10,000 spinning coins packed in a grid away from the route,
// close enough that their trigger volumes overlap one another. Nothing picks
// them up, so per coin the cost should stay nearly the same as the count grows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "bench/GameStart.h"
#include "platform/core/Engine.h"
#include "platform/device/Resources.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

// The shipped content copied to a scratch folder, with `coins` coins added to
// city level 0: half a metre apart, in a square beside the level.
struct CoinContent {
  fs::path dir;
  fs::path previousRoot = platform::Resources::Root();

  explicit CoinContent(int coins) {
    char pattern[] = "/tmp/velmora-bench-XXXXXX";
    dir = mkdtemp(pattern);
    fs::copy(previousRoot, dir, fs::copy_options::recursive);
    const fs::path levelFile = dir / "levels" / "city" / "00.json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(levelFile));
    nlohmann::json list = nlohmann::json::array();
    int side = 1;
    while (side * side < coins) ++side;
    for (int i = 0; i < coins; ++i)
      list.push_back({{"position", {-200.0 + 0.5 * (i % side), 0.0, 300.0 + 0.5 * (i / side)}}});
    level["coins"] = list;
    std::ofstream(levelFile) << level.dump();
    platform::Resources::SetRoot(dir);
  }
  ~CoinContent() {
    platform::Resources::SetRoot(previousRoot);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_GameFrameWithCoins(benchmark::State& state) {
  const int coins = static_cast<int>(state.range(0));
  CoinContent content(coins);
  platform::Engine engine;
  StartCityLevel(engine);
  for (int frame = 0; frame < 60 * 4; ++frame) engine.RunFrame(kFrame);  // past the countdown

  for (auto _ : state) engine.RunFrame(kFrame);
  state.SetItemsProcessed(state.iterations() * coins);  // coin-frames per second
  state.counters["ns_per_coin_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * coins,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrameWithCoins)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
