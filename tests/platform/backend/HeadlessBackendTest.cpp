/*
 * Runs the engine without a display for a set number of frames and checks what a component, the
 * clock and the caller see. A hook gets the index of each frame and stands in for the outside
 * world: it feeds input or asks to quit. The quit state belongs to Application and not to an
 * engine, so it is reset before each engine is made. Run returns the number of frames that passed,
 * and a backend can be run again until a quit ends it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {

// Records what a game component would see each frame.
struct Recorder : Component {
    // Has to be set before the first frame, since Update writes through it unchecked. The vector
    // belongs to the test.
    std::vector<float>* trace = nullptr;
    void Update() override {
        // Every frame adds three values, one each from the random generator, the input and the
        // clock, so a run that strays in any of them gives a different trace.
        trace->push_back(Engine::Get().Rng().Value());
        trace->push_back(Input::Get().PointerPosition().x);
        trace->push_back(static_cast<float>(Time::Now()));
    }
};

// A scripted finger drag: the same for every run.
void ScriptedDrag(uint64_t frame) {
    // The finger goes down at x = 100 and moves 7 further each frame, reaching 170 in frame 10. It
    // is never lifted.
    const float x = 100.0f + 7.0f * static_cast<float>(frame);
    const auto type = frame == 0 ? PointerEvent::Type::Down : PointerEvent::Type::Move;
    Input::Get().PushPointer(PointerEvent{type, 0, Vector2(x, 500.0f)});
}

std::vector<float> RecordRun(uint64_t seed, uint64_t frames) {
    Application::ResetQuit();
    Engine engine(seed);
    // Made before the first frame, because the hook and the recorder both reach it through
    // Input::Get.
    Input input;
    std::vector<float> trace;
    SceneObject::Create("recorder").AddComponent<Recorder>().trace = &trace;
    HeadlessBackend backend(engine);
    backend.SetFrameHook(ScriptedDrag);
    EXPECT_EQ(backend.Run(frames), frames);
    return trace;
}

}  // namespace

TEST(HeadlessBackend, SameSeedAndInputGiveTheSameRun) {
    const std::vector<float> first = RecordRun(42, 120);
    EXPECT_EQ(first, RecordRun(42, 120));
    EXPECT_NE(first, RecordRun(43, 120)) << "the trace must depend on the seed";
}

TEST(HeadlessBackend, FramesAreFixedSixtiethsOfASecond) {
    Application::ResetQuit();
    Engine engine;
    HeadlessBackend backend(engine);
    EXPECT_EQ(backend.Run(90), 90u);
    EXPECT_EQ(engine.GetClock().frameCount, 90u);
    EXPECT_NEAR(engine.GetClock().realtimeSinceStartup, 1.5, 1e-9);
    EXPECT_EQ(backend.Run(10), 10u) << "a frame limit does not end the loop";
    EXPECT_FALSE(backend.Ended());
}

TEST(HeadlessBackend, QuitRequestEndsTheLoopAndRaisesQuitOnce) {
    Application::ResetQuit();
    Engine engine;
    HeadlessBackend backend(engine);
    int quits = 0;
    // The address of quits serves as the key under which the handler is attached and later
    // detached.
    Application::OnQuit.Attach(&quits, [&] { ++quits; });
    std::vector<uint64_t> hookFrames;
    backend.SetFrameHook([&](uint64_t frame) {
        hookFrames.push_back(frame);
        if (frame == 4) Application::Quit();
    });
    // A limit of 0 means none: the loop goes on until the quit asked for in frame 4, the fifth.
    EXPECT_EQ(backend.Run(0), 5u) << "the frame that asked to quit still runs";
    EXPECT_EQ(hookFrames, (std::vector<uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(backend.Ended());
    EXPECT_EQ(backend.Run(10), 0u);
    EXPECT_EQ(quits, 1);
    // OnQuit outlives this test while the handler refers to its local variables, so it has to be
    // detached before they are gone.
    Application::OnQuit.Detach(&quits);
    Application::ResetQuit();
}

TEST(HeadlessBackend, InTheBackgroundFramesPassButTheEngineDoesNotRun) {
    Application::ResetQuit();
    Engine engine;
    Input input;
    std::vector<float> trace;
    SceneObject::Create("recorder").AddComponent<Recorder>().trace = &trace;
    HeadlessBackend backend(engine);
    uint64_t hookCalls = 0;
    backend.SetFrameHook([&](uint64_t) { ++hookCalls; });
    backend.Run(30);
    // A copy, so that it keeps the old values while the engine's own clock moves on.
    const Clock before = engine.GetClock();
    const size_t updates = trace.size();

    Application::NotifyPause(true);
    EXPECT_EQ(backend.Run(120), 120u);
    EXPECT_EQ(hookCalls, 150u) << "the world outside still looks in, and may bring the app back";
    EXPECT_EQ(trace.size(), updates) << "no component ran";
    EXPECT_EQ(engine.GetClock().frameCount, before.frameCount);
    EXPECT_EQ(engine.GetClock().time, before.time);
    EXPECT_EQ(engine.GetClock().realtimeSinceStartup, before.realtimeSinceStartup);

    Application::NotifyPause(false);
    backend.Run(60);
    EXPECT_EQ(engine.GetClock().frameCount, before.frameCount + 60);
    // 60 frames add one second; the 120 spent in the background are not made up for.
    EXPECT_NEAR(engine.GetClock().realtimeSinceStartup, before.realtimeSinceStartup + 1.0, 1e-9);
    EXPECT_GT(trace.size(), updates);
}
