/*
 * Steps tweens in frames of 0.25 s and checks what cancelling, pausing and the time scale do to
 * them. Tweens are addressed by handle, by object or all at once, and each test compares those
 * acted on with others that must run on. With the default ease, a one-second tween from 0 to 1
 * gains 0.25 per frame, so a position tells how many frames reached it.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;

using TweenControl = TweenFixture;

TEST_F(TweenControl, CancelByHandleStopsWithoutCompletion) {
    SceneObject& o = Make();
    bool completed = false;
    const int id = Tween::MoveLocalX(o, 1.0f, 1.0f).SetOnComplete([&] { completed = true; }).Id();
    // Two frames bring x to 0.5. Cancelling leaves it there: the tween neither jumps to its target
    // nor goes back to its start.
    Step(2);
    Tween::Cancel(id);
    EXPECT_FALSE(Tween::IsTweening(id));
    EXPECT_FALSE(Tween::IsTweening(o));
    Step(4);
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, 0.5f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenControl, AStaleHandleNeverReachesALaterTween) {
    SceneObject& o = Make();
    const int old = Tween::MoveLocalX(o, 1.0f, 0.25f).Id();
    // The first tween lasts a single frame, so it is over before the second one is made, and its
    // handle is out of date from then on.
    Step(2);
    const int fresh = Tween::MoveLocalY(o, 1.0f, 1.0f).Id();
    EXPECT_NE(old, fresh);
    Tween::Cancel(old);
    EXPECT_TRUE(Tween::IsTweening(fresh));
    // Handles that name no tween, including negative ones, are ignored and must not hit a live
    // tween.
    Tween::Cancel(kNoTween);
    Tween::Cancel(-5);
    EXPECT_TRUE(Tween::IsTweening(fresh));
}

TEST_F(TweenControl, CancelByObjectEndsAllOfItsTweensOnly) {
    SceneObject& ball = Make("ball");
    SceneObject& shadow = Make("shadow");
    float owned = 0;
    Tween::MoveLocalY(ball, 1.0f, 1.0f);
    Tween::Scale(ball, Vector3(2), 1.0f);
    // Passing &ball makes it the owner of this value tween, so cancelling by object ends it too,
    // although it changes nothing on the ball itself.
    Tween::Value(&ball, 0.0f, 1.0f, 1.0f, [&](float v) { owned = v; });
    const int shadowTween = Tween::Scale(shadow, Vector3(0.4f), 1.0f).Id();
    Step(1);
    Tween::Cancel(ball);
    EXPECT_FALSE(Tween::IsTweening(ball));
    EXPECT_TRUE(Tween::IsTweening(shadowTween));
    // One frame before the cancel and three after make up the shadow's full second, so it reaches
    // 0.4, while the ball's tweens stay at their first-frame values.
    Step(3);
    EXPECT_FLOAT_EQ(ball.GetTransform().localPosition.y, 0.25f);
    EXPECT_FLOAT_EQ(ball.GetTransform().localScale.x, 1.25f);
    EXPECT_FLOAT_EQ(owned, 0.25f);
    EXPECT_FLOAT_EQ(shadow.GetTransform().localScale.x, 0.4f);
}

TEST_F(TweenControl, PauseAllHoldsExistingTweensAndResumeAllGoesOn) {
    SceneObject& hud = Make("hud");
    SceneObject& menu = Make("menu");
    const int timer = Tween::DelayedCall(1.0f, [] {}).Id();
    Tween::MoveLocalX(hud, 1.0f, 1.0f);
    Step(1);
    // The pause applies to tweens that exist at this moment and is no global stop: one made
    // afterwards runs at once.
    Tween::PauseAll();
    Tween::MoveLocalX(menu, 1.0f, 1.0f);  // the pause menu animates in
    Step(2);
    EXPECT_FLOAT_EQ(hud.GetTransform().localPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(menu.GetTransform().localPosition.x, 0.5f);
    EXPECT_TRUE(Tween::IsTweening(hud)) << "a paused tween still counts";
    Tween::ResumeAll();
    Step(1);
    EXPECT_FLOAT_EQ(hud.GetTransform().localPosition.x, 0.5f);
    // The timer ran one frame before the pause and three after it, which is its whole second. Had
    // the pause not held it, it would have ended earlier; had it been lost, it would still be
    // live.
    Step(2);
    EXPECT_FALSE(Tween::IsTweening(timer));
}

TEST_F(TweenControl, PauseAllLeavesRealTimeTweensRunning) {
    SceneObject& world = Make("world");
    SceneObject& button = Make("button");
    SceneObject& held = Make("held");
    Tween::MoveLocalX(world, 1.0f, 1.0f);
    // A menu's pop-in, started the moment the menu is switched on, just
    // before the game pauses; and one that was paused on its own.
    Tween::MoveLocalX(button, 1.0f, 1.0f).SetRealTime();
    const int heldId = Tween::MoveLocalX(held, 1.0f, 1.0f).SetRealTime().Id();
    // A pause by handle is kept apart from PauseAll, so ResumeAll must not release this tween.
    Tween::Pause(heldId);
    Tween::PauseAll();
    Step(2);
    EXPECT_FLOAT_EQ(world.GetTransform().localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(button.GetTransform().localPosition.x, 0.5f);
    Tween::ResumeAll();
    Step(1);
    EXPECT_FLOAT_EQ(world.GetTransform().localPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(held.GetTransform().localPosition.x, 0.0f) << "paused by its handle, resumed only by it";
}

TEST_F(TweenControl, PauseAndResumeOneTween) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    const int id = Tween::MoveLocalX(a, 1.0f, 1.0f).Id();
    Tween::MoveLocalX(b, 1.0f, 1.0f);
    Tween::Pause(id);
    Step(2);
    // The two paused frames are not made up for: a has moved for one frame in all and b for three.
    Tween::Resume(id);
    Step(1);
    EXPECT_FLOAT_EQ(a.GetTransform().localPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(b.GetTransform().localPosition.x, 0.75f);
}

TEST_F(TweenControl, ScaledTweensFollowTheTimeScaleRealTimeOnesDoNot) {
    SceneObject& world = Make("world");
    SceneObject& ui = Make("ui");
    Tween::MoveLocalX(world, 1.0f, 1.0f);
    Tween::MoveLocalX(ui, 1.0f, 1.0f).SetRealTime();
    // At scale 0 two frames add nothing to the scaled tween and 0.5 s to the real-time one. At
    // scale 0.5 two more add 2 * 0.125 = 0.25 s and again 0.5 s.
    Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(world.GetTransform().localPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(ui.GetTransform().localPosition.x, 0.5f);
    Time::SetTimeScale(0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(world.GetTransform().localPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(ui.GetTransform().localPosition.x, 1.0f);
}

TEST_F(TweenControl, RealTimeDelayIsCountedInRealTime) {
    SceneObject& icon = Make();
    bool soundPlayed = false;
    // SetRealTime covers the delay as well, although it is called after SetDelay. With game time
    // stopped, two frames of 0.25 s use up the 0.5 s delay and the start callback fires.
    Tween::Scale(icon, Vector3(1), 1.0f).SetDelay(0.5f).SetRealTime().SetOnStart([&] { soundPlayed = true; });
    Time::SetTimeScale(0.0f);
    Step(2);
    EXPECT_TRUE(soundPlayed);
}

TEST_F(TweenControl, CallbacksMayCancelOrStartTweens) {
    SceneObject& o = Make();
    int chained = kNoTween;
    int self = kNoTween;
    // The callback reads self by reference. That works because it runs inside Step, after this
    // assignment is done. By then the finished tween no longer counts as live, so the callback can
    // start a follow-up on the same object.
    self = Tween::MoveLocalX(o, 1.0f, 0.5f)
               .SetOnComplete([&] {
                   EXPECT_FALSE(Tween::IsTweening(self));
                   chained = Tween::MoveLocalX(o, 0.0f, 0.5f).Id();
               })
               .Id();
    int updates = 0;
    int cancelsItself = kNoTween;
    // Cancelling from inside its own update callback must end the tween at once: one update in two
    // frames.
    cancelsItself = Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [](float) {})
                        .SetOnUpdate([&](float) {
                            ++updates;
                            Tween::Cancel(cancelsItself);
                        })
                        .Id();
    Step(2);
    EXPECT_TRUE(Tween::IsTweening(chained));
    EXPECT_EQ(updates, 1);
    // The follow-up lasts 0.5 s, so these two frames bring x from 1 back to 0.
    Step(2);
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, 0.0f);
}
