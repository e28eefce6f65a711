/*
 * Checks how time is shared out over passes, delays and callbacks. A pass is one run of the
 * tween's duration; ping-pong turns every second pass round, while plain loops start again from
 * the beginning. Most tests count frames of 0.25 s against pass lengths, so each expected value
 * shows both the pass reached and the place within it.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;

using TweenLoops = TweenFixture;

TEST_F(TweenLoops, PingPongRunsThereAndBackPerCycleThenCompletesAtTheStart) {
    SceneObject& finger = Make();
    int completed = 0;
    // SetPingPong counts round trips, so 2 means four passes and the tween completes where it
    // began.
    Tween::MoveLocalX(finger, 300.0f, 1.0f).SetPingPong(2).SetOnComplete([&] { ++completed; });
    // Four passes of four frames: right, left, right, left.
    const float expectedAtPassEnds[] = {300, 0, 300, 0};
    for (const float expected : expectedAtPassEnds) {
        // Checked before each pass, so completion at the end of any of the first three would be
        // caught.
        EXPECT_EQ(completed, 0);
        Step(4);
        EXPECT_FLOAT_EQ(finger.GetTransform().localPosition.x, expected);
    }
    EXPECT_EQ(completed, 1);
    Step(8);
    EXPECT_FLOAT_EQ(finger.GetTransform().localPosition.x, 0.0f);
}

TEST_F(TweenLoops, RestartLoopsJumpBackAndCountPasses) {
    SceneObject& o = Make();
    int completed = 0;
    // SetLoops counts passes in all, not repeats after the first: 3 passes of four frames make 12
    // frames.
    Tween::MoveLocalZ(o, 1.0f, 1.0f).SetLoops(3).SetOnComplete([&] { ++completed; });
    // Five frames are 1.25 s: one whole pass and a quarter of the second.
    Step(5);
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.z, 0.25f);
    Step(6);
    EXPECT_EQ(completed, 0);
    Step(1);
    EXPECT_EQ(completed, 1);
    // Only the loops in between jump back; the last pass leaves the object at its target.
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.z, 1.0f);
}

TEST_F(TweenLoops, EndlessLoopsNeverComplete) {
    SceneObject& coin = Make();
    bool completed = false;
    const int id = Tween::RotateAroundLocal(coin, {0, 1, 0}, 360.0f, 2.0f)
                       .SetEase(Ease::InOutSine)
                       .SetPingPong(-1)
                       .SetOnComplete([&] { completed = true; })
                       .Id();
    // 400 frames are 100 s, or 50 passes of 2 s.
    Step(400);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Tween::IsTweening(id));
    EXPECT_TRUE(Tween::IsTweening(coin));
}

TEST_F(TweenLoops, ALongFrameCrossesSeveralPasses) {
    eng.GetClock().maximumDeltaTime = 10.0f;  // no hitch cut for this test
    SceneObject& o = Make();
    Tween::MoveLocalX(o, 1.0f, 1.0f).SetPingPong(-1);
    Step(1, 2.25);  // two whole passes and a quarter: going out again
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, 0.25f);
    // At 3.25 s three passes are over and the fourth runs backwards, so x is 1 - 0.25.
    Step(1, 1.0);  // now coming back
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, 0.75f);
}

TEST_F(TweenLoops, DelayHoldsTheTweenAndTheStartIsReadWhenItEnds) {
    SceneObject& coinSymbol = Make();
    bool started = false;
    Tween::MoveLocal(coinSymbol, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetOnStart([&] { started = true; });
    Step(1);
    coinSymbol.GetTransform().localPosition = {2, 0, 0};  // moved while it waits
    // The delay ends exactly with this frame and leaves no time over, so the tween has started but
    // x is still 2.
    Step(1);
    EXPECT_TRUE(started);
    EXPECT_FLOAT_EQ(coinSymbol.GetTransform().localPosition.x, 2.0f);
    // The start value is the 2 set during the delay, so halfway is 2 + (10 - 2) / 2 = 6. A start
    // read when the tween was made would give 5.
    Step(2);
    EXPECT_FLOAT_EQ(coinSymbol.GetTransform().localPosition.x, 6.0f);
}

TEST_F(TweenLoops, DelayLeftoverOfAFrameCountsTowardsTheTween) {
    SceneObject& o = Make();
    Tween::MoveLocalX(o, 1.0f, 1.0f).SetDelay(0.125f);
    // Of the 0.25 s frame, 0.125 s goes to the delay and the other 0.125 s to the movement.
    Step(1);
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, 0.125f);
}

TEST_F(TweenLoops, ElapsedStartsMidCycle) {
    SceneObject& rig = Make();
    // 1.5 s is halfway through the return pass; the frame makes it 1.75 s, where x is 1 - 0.75.
    Tween::MoveLocalX(rig, 1.0f, 1.0f).SetPingPong(-1).SetElapsed(1.5f);
    Step(1);
    EXPECT_FLOAT_EQ(rig.GetTransform().localPosition.x, 0.25f) << "1.75 s into a there-and-back cycle";
}

TEST_F(TweenLoops, ARepeatingTimerCallsBackEveryPassUntilCancelled) {
    int pulses = 0;
    // The empty function is the completion call, which an endless timer does not reach; the loop
    // callback does the work.
    const int id = Tween::DelayedCall(0.5f, {}).SetLoops(-1).SetOnLoop([&] { ++pulses; }).Id();
    Step(8);  // two seconds: four passes ended
    EXPECT_EQ(pulses, 4);
    Tween::Cancel(id);
    Step(8);
    EXPECT_EQ(pulses, 4);
}

TEST_F(TweenLoops, EachLoopOfAFiniteTweenIsAnnouncedButNotTheLast) {
    SceneObject& button = Make();
    int loops = 0, completed = 0;
    Tween::Scale(button, {1.2f, 1.2f, 1}, 0.25f)
        .SetPingPong(1)
        .SetOnLoop([&] { ++loops; })
        .SetOnComplete([&] { ++completed; });
    // Each pass lasts one frame, so the tween is over after two; the other two show that nothing
    // fires again.
    Step(4);
    EXPECT_EQ(loops, 1) << "the turn from out to back";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(button.GetTransform().localScale, Vector3(1));
}
