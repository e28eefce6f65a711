// Cost of the tween system per frame with many tweens running (flying coin
// symbols, popups, spinning coins on the track), and of making and finishing
// tweens from the pool.
#include <benchmark/benchmark.h>

#include "bench/LiveGame.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace {

// Measures two costs of the tween system, each on a fresh engine after any live game has been
// ended. The first benchmark keeps its looping tweens alive through the whole timed loop, so a
// step pays for updating them but not for creating them. The second creates its tweens inside the
// timed loop and steps once per batch.
void BM_TweenFrameWithRunningTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::EndLiveGame();
    engine::Engine eng;
    engine::TweenSystem tweens;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& coin = engine::SceneObject::Create("coin");
        engine::Tween::RotateAroundLocal(coin, {0, 1, 0}, 360.0f, 2.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetPingPong(-1);
    }
    for (auto _ : state) eng.Step(1.0 / 60.0);
    state.counters["tweens"] = static_cast<double>(tweens.LiveCount());
}
BENCHMARK(BM_TweenFrameWithRunningTweens)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TweenMakeAndFinish(benchmark::State& state) {
    bench::EndLiveGame();
    engine::Engine eng;
    engine::TweenSystem tweens;
    std::vector<engine::SceneObject*> symbols;
    for (int i = 0; i < 64; ++i) symbols.push_back(&engine::SceneObject::Create("symbol"));
    int credited = 0;
    // One iteration covers a whole batch of 64 zero-length tweens, callbacks included. Items are
    // therefore counted as iterations times 64: 1000 iterations report 64000 tweens.
    for (auto _ : state) {
        for (engine::SceneObject* s : symbols)
            engine::Tween::MoveLocal(*s, {0, 100, 0}, 0.0f).SetOnComplete([&credited] { ++credited; });
        eng.Step(1.0 / 60.0);
    }
    // Keeps the callbacks' count observable, so the compiler cannot drop the increments.
    benchmark::DoNotOptimize(credited);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(symbols.size()));
}
BENCHMARK(BM_TweenMakeAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace
