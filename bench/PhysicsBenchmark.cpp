// Cost of one physics step on a track of rows along +z with the ball rolling
// through it: every collider's volume, the z-sorted broad phase and the swept
// tests near the ball's path.
#include <benchmark/benchmark.h>

#include "bench/LiveGame.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// One row: two wall halves either side of a gap and a coin, under one parent.
void BuildRow(float z) {
    engine::SceneObject& row = engine::SceneObject::Create("row");
    row.GetTransform().localPosition = {0, 0, z};
    auto half = [&row](float x) {
        engine::SceneObject& part = engine::SceneObject::Create("part", &row);
        part.GetTransform().localPosition = {x, 0.5f, 0};
        part.AddComponent<engine::BoxCollider>(engine::Vector3(0.0f), engine::Vector3(4, 1, 1));
    };
    half(-3.0f);
    half(3.0f);
    engine::SceneObject& coin = engine::SceneObject::Create("coin", &row);
    coin.GetTransform().localPosition = {0, 0.5f, 0.5f};
    coin.AddComponent<engine::SphereCollider>(engine::Vector3(0.0f), 0.3f);
}

void BM_PhysicsStepOnTrack(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    bench::EndLiveGame();
    engine::Engine eng;
    engine::PhysicsSystem physics;
    for (int i = 0; i < rows; ++i) BuildRow(5.0f + 2.0f * static_cast<float>(i));
    engine::SceneObject& ball = engine::SceneObject::Create("ball");
    ball.AddComponent<engine::RigidBody>();
    ball.AddComponent<engine::SphereCollider>(engine::Vector3(0.0f), 0.5f);
    const float trackEnd = 5.0f + 2.0f * static_cast<float>(rows);
    for (auto _ : state) {
        float& z = ball.GetTransform().localPosition.z;
        z = z + 43.0f / 60.0f > trackEnd ? 0.0f : z + 43.0f / 60.0f;
        eng.Step(1.0 / 60.0);
    }
    state.counters["colliders"] = static_cast<double>(physics.LastStep().colliders);
    state.counters["pairsTested"] = static_cast<double>(physics.LastStep().pairsTested);
}
BENCHMARK(BM_PhysicsStepOnTrack)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
