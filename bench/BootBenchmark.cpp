// Boot cost: CPU time from a fresh engine to the main scene being active, in
// headless mode. The fixed 60 Hz step means no real waiting is included; only
// the work of the frames the boot takes.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "bench/LiveGame.h"
#include "platform/core/Scene.h"
#include "tests/game/HeadlessGame.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool MainSceneActive(HeadlessGame& game) {
    const engine::Scene* active = game.eng.Scenes().GetActiveScene();
    return active && active->Name() == "Main";
}

void BM_BootToMainScene(benchmark::State& state) {
    bench::EndLiveGame();
    int64_t frames = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        {
            HeadlessGame game;
            game.Launch();
            game.StepUntil([&] { return MainSceneActive(game); }, 6000);
            frames = static_cast<int64_t>(game.eng.GetClock().frameCount);
            state.SetIterationTime(CpuSeconds() - start);
            std::filesystem::remove_all(game.dataFolder);
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BootToMainScene)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
