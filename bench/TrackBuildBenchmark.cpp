// Building a level's track with warm pools: everything comes out of pools
// that already hold enough objects, as at the start of every run after the
// first. Level 100 is the longest track (660 steps, the most of every
// element); the aim is well under 2 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/HeadlessRun.h"

namespace {

struct WarmPools : bench::LiveGame {
    bench::HeadlessRun game{11};

    // Warm: build the longest level once so that every pool has grown to
    // what it needs.
    WarmPools() {
        game.Run().StopMenuMode();
        game.Run().MakeLevel(100);
    }
};

bench::HeadlessRun& Game() { return bench::Live<WarmPools>().game; }

void ClearArea(GameManager& run) {
    run.RemoveIngameObjects();
    GameManager::OnClearGameArea.Raise();  // shape walls go back on their own
}

void BM_BuildLevel100WarmPools(benchmark::State& state) {
    GameManager& run = Game().Run();
    size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearArea(run);
        state.ResumeTiming();
        run.MakeLevel(100);
        rows = run.wallPositions.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildLevel100WarmPools)->Unit(benchmark::kMicrosecond);

// The whole turnover between two runs: the last track back to its pools,
// the next one out.
void BM_ClearAndBuildLevel100(benchmark::State& state) {
    GameManager& run = Game().Run();
    for (auto _ : state) {
        ClearArea(run);
        run.MakeLevel(100);
    }
}
BENCHMARK(BM_ClearAndBuildLevel100)->Unit(benchmark::kMicrosecond);

}  // namespace
