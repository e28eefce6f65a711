// One frame of a run at level 100, the fastest and fullest track: the ball
// rolls, steers, scores; lasers cycle, coins spin, the recycler follows, the
// physics sweeps, the HUD follows the score. The bot's finger steers, as in
// a real game, so the run goes on; its planning is measured on its own too.
// Aims: well under 0.1 ms of game logic a frame, and no heap allocation in
// a steady frame of a run.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "app/frame/GlobalManager.h"
#include "app/driver/AutoplayBot.h"
#include "data/DataManager.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/bot/PathPlanner.h"
#include "gameplay/bot/TrackMap.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderScene.h"
#include "bench/HeadlessRun.h"

namespace {

// A run of one level; the argument of the benchmarks below.
struct LevelRun : bench::LiveGame {
    bench::HeadlessRun game{29};
    AutoplayBot bot;
    int level = 100;

    explicit LevelRun(int runLevel) : level(runLevel) {
        bot.handleMenus = false;
        // One whole run first, so that every pool, tween record and list
        // has grown to what a run of this level needs.
        Restart();
        for (int frame = 0; frame < 60 * 120 && Running(); ++frame) game.Step();
        Restart();
    }

    bool Running() const {
        const GAMESTATE s = GlobalManager::Instance().gameState;
        return s == GAMESTATE::PLAYING || s == GAMESTATE::PLAYING_CONTINUE;
    }

    // A fresh run, stepped past its first second so that every piece is in
    // its steady state (lasers cycling, the finger resting on the screen).
    void Restart() {
        DataManager::Instance().SetPlayerLevel(level);
        game.Run().InitGame(false);
        game.Step(60);
    }

    void StepRunning() {
        if (!Running()) Restart();
        game.Step();
    }
};

template <int kLevel>
struct RunOf : LevelRun {
    RunOf() : LevelRun(kLevel) {}
};

LevelRun& Game(int level) {
    switch (level) {
        case 1: return bench::Live<RunOf<1>>();
        case 50: return bench::Live<RunOf<50>>();
        default: return bench::Live<RunOf<100>>();
    }
}

LevelRun& Game() { return Game(100); }

void RunFrame(benchmark::State& state, LevelRun& level) {
    for (auto _ : state) {
        if (!level.Running()) {
            state.PauseTiming();
            level.Restart();
            state.ResumeTiming();
        }
        level.game.Step();
    }
    state.counters["ballZ"] = level.game.Run().ball->GetTransform().Position().z;
    // What the frame had to look at: renderers switched on, those the game
    // camera saw, and the colliders of the physics step.
    state.counters["renderers"] = static_cast<double>(engine::RenderScene::MeshRenderers().size());
    state.counters["seen"] = level.game.renderer.Culling().Views().empty()
                                 ? 0.0
                                 : static_cast<double>(level.game.renderer.Culling().VisibleIn(0).size());
    state.counters["colliders"] = static_cast<double>(engine::PhysicsSystem::Get().LastStep().colliders);
}

void BM_RunFrameLevel100(benchmark::State& state) { RunFrame(state, Game()); }
BENCHMARK(BM_RunFrameLevel100)->Unit(benchmark::kMicrosecond);

// The same frame at levels 1, 50 and 100: with culling and the physics
// looking only at what is near, it should not grow with the track's length.
void BM_RunFrameAtLevel(benchmark::State& state) {
    RunFrame(state, Game(static_cast<int>(state.range(0))));
    state.counters["level"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RunFrameAtLevel)->Arg(1)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Heap allocations of one frame during a run; every frame that a restart
// (building the next track) falls into is left out.
void BM_RunFrameAllocationsLevel100(benchmark::State& state) {
    LevelRun& level = Game();
    uint64_t frames = 0, allocations = 0, worst = 0;
    for (auto _ : state) {
        if (!level.Running()) {
            state.PauseTiming();
            level.Restart();
            state.ResumeTiming();
        }
        const uint64_t before = bench::AllocationCount();
        level.game.Step();
        const uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        worst = std::max(worst, made);
        ++frames;
    }
    state.counters["allocsPerFrame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["worstFrame"] = static_cast<double>(worst);
}
BENCHMARK(BM_RunFrameAllocationsLevel100)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The bot's share of a frame: one plan of the way ahead on the level-100
// track, from wherever the ball is.
void BM_BotPlanLevel100(benchmark::State& state) {
    LevelRun& level = Game();
    TrackMap map;
    map.Rebuild();
    PathPlanner planner;
    const BallScript& ball = *level.game.Run()._ballScript;
    BallState at;
    at.x = ball.GetTransform().Position().x;
    at.z = ball.GetTransform().Position().z;
    at.forwardSpeed = ball.forwardSpeed;
    at.gameTime = engine::Time::Now();
    for (auto _ : state) benchmark::DoNotOptimize(planner.Plan(at, map.Obstacles()));
    state.counters["obstacles"] = static_cast<double>(map.Obstacles().size());
}
BENCHMARK(BM_BotPlanLevel100)->Unit(benchmark::kMicrosecond);

}  // namespace
