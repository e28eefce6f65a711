// Counts heap allocations made while tweens are made, run and finished once
// the pool has grown, to keep per-tween work allocation-free for the frames
// where dozens of coin symbols and popups animate at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "TweenFixture.h"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace engine;

using TweenAllocations = TweenFixture;

TEST_F(TweenAllocations, SteadyStateTweensAllocateNothing) {
    std::vector<SceneObject*> symbols;
    for (int i = 0; i < 200; ++i) symbols.push_back(&Make("symbol"));
    int credited = 0;
    float alpha = 0;
    auto burst = [&] {
        for (SceneObject* s : symbols) {
            Tween::Scale(*s, Vector3(1), 0.5f).SetEase(Ease::OutBack).SetDelay(0.25f);
            Tween::MoveLocal(*s, {0, 100, 0}, 0.75f)
                .SetEase(Ease::InOutSine)
                .SetOnComplete([&credited, s] { credited += s->layer + 1; });
            Tween::Value(s, 1.0f, 0.0f, 0.5f, [&alpha](float a) { alpha = a; }).SetPingPong(1).SetRealTime();
        }
        Tween::DelayedCall(0.5f, [&credited] { ++credited; });
        for (int frame = 0; frame < 8; ++frame) eng.Step(0.25);
    };
    burst();  // grows the pool and puts an anchor on every symbol
    ASSERT_EQ(credited, 201);
    ASSERT_EQ(tweens.LiveCount(), 0u);

    counting = true;
    burst();
    counting = false;
    EXPECT_EQ(credited, 402);
    EXPECT_EQ(allocations, 0);
}
