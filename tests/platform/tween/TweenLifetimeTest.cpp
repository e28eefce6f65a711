/*
 * Checks that tweens end with the object they belong to, and that the pool behind them stays
 * consistent. Objects go away through Destroy, through a callback in the middle of a frame, or
 * with their scene; LiveCount then shows whether a tween was left behind. Many of the tweens loop
 * endlessly, so that they can end only by being cancelled or by losing their object, not by
 * running out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"

using namespace engine;

using TweenLifetime = TweenFixture;

TEST_F(TweenLifetime, DestroyingTheTargetEndsItsTweensWithoutCallbacks) {
    SceneObject& o = Make();
    bool called = false;
    Tween::MoveLocalX(o, 1.0f, 1.0f).SetOnComplete([&] { called = true; });
    // Any step of this tween would set called, so the test covers value setters as well as
    // completion callbacks.
    Tween::Value(&o, 0.0f, 1.0f, 1.0f, [&](float) { called = true; }).SetDelay(0.5f);
    Step(1);
    SceneObject::Destroy(o);
    // The tweens are gone as soon as Destroy returns, before the object's memory is.
    EXPECT_FALSE(Tween::IsTweening(o));
    Step(8);  // the object is freed after the first of these frames
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenLifetime, AnObjectDestroyedByATweenCallbackIsLeftAlone) {
    SceneObject& popup = Make("popup");
    SceneObject& window = Make("window", &popup);
    int windowUpdates = 0;
    // The tween sits on the child, while the callback below destroys the parent: the destruction
    // has to reach tweens further down the tree.
    Tween::Scale(window, Vector3(2), 1.0f).SetOnUpdate([&](float) { ++windowUpdates; });
    bool destroyed = false;
    Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float) {
        if (!destroyed) SceneObject::Destroy(popup);
        destroyed = true;
    });
    Step(1);
    // Whether the window was updated before the destroying callback in that frame depends on
    // stepping order, so the count is taken here and not assumed.
    const int seen = windowUpdates;
    Step(2);
    EXPECT_EQ(windowUpdates, seen);
    EXPECT_EQ(tweens.LiveCount(), 1u) << "only the owner-less value tween runs on";
}

TEST_F(TweenLifetime, AnInactiveObjectFreedWithItsSceneEndsItsTweens) {
    // Never awake, so no OnDestroy: only the anchor's destructor can tell.
    eng.Scenes().Register("Menu", [](Scene& scene) -> Routine {
        SceneObject& hidden = scene.CreateObject("hidden");
        hidden.SetActive(false);
        // The endless loop rules out a natural end, so a live count of 0 after the unload can only
        // come from the object being freed.
        Tween::MoveLocalX(hidden, 1.0f, 1.0f).SetLoops(-1);
        co_return;
    });
    eng.Scenes().LoadScene("Menu");
    Step(1);
    EXPECT_EQ(tweens.LiveCount(), 1u);
    eng.Scenes().UnloadSceneAsync("Menu");
    Step(3);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenLifetime, NoTweenOfADestroyedObjectCanBeMade) {
    SceneObject& o = Make();
    SceneObject::Destroy(o);
    // For a destroyed object the call returns an invalid ref, on which further setters such as
    // SetEase do nothing, so call chains need no check in between.
    const TweenRef ref = Tween::MoveLocal(o, Vector3(1), 1.0f).SetEase(Ease::OutBack);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(ref.Id(), kNoTween);
    Step(2);
}

// This is a plain TEST, not TEST_F, because the fixture would create a TweenSystem. Here only the
// engine exists; cancels and pauses must do nothing and queries must answer false.
TEST(TweenWithoutSystem, CancelPauseAndQueriesAreSafeOnceTheSystemIsGone) {
    Engine eng(1);
    SceneObject& object = SceneObject::Create("leftover");
    Tween::Cancel(object);
    Tween::Cancel(42);
    Tween::PauseAll();
    Tween::ResumeAll();
    EXPECT_FALSE(Tween::IsTweening(object));
    EXPECT_FALSE(Tween::IsTweening(42));
}

TEST_F(TweenLifetime, CancellingATargetEndsItsTweensInWhateverOrderTheyWereMadeOrEnded) {
    // Each case: which of a target's three tweens end first on their own
    // (by handle), before the target's remaining ones are cancelled.
    const std::vector<std::vector<int>> endedFirst = {{}, {0}, {1}, {2}, {0, 2}, {2, 1, 0}};
    for (const std::vector<int>& ended : endedFirst) {
        SceneObject& target = Make("target");
        SceneObject& other = Make("other");
        std::vector<TweenRef> refs;
        for (int i = 0; i < 3; ++i) refs.push_back(Tween::MoveLocalX(target, 1.0f + i, 1.0f).SetLoops(-1));
        const TweenRef kept = Tween::MoveLocalX(other, 1.0f, 1.0f).SetLoops(-1);
        for (int i : ended) Tween::Cancel(refs[static_cast<size_t>(i)].Id());
        // With all three ended by handle the target no longer counts as tweening, and the cancel
        // by object below then has nothing to do.
        EXPECT_EQ(Tween::IsTweening(target), ended.size() < 3);
        Tween::Cancel(target);
        EXPECT_FALSE(Tween::IsTweening(target));
        for (const TweenRef& ref : refs) EXPECT_FALSE(Tween::IsTweening(ref.Id()));
        EXPECT_TRUE(Tween::IsTweening(kept.Id())) << "another object's tween runs on";
        Tween::Cancel(other);
        Step(1);
        EXPECT_EQ(tweens.LiveCount(), 0u);
    }
}

TEST_F(TweenLifetime, TweensEndedAndMadeAgainWithoutAFrameBetweenReuseThePool) {
    // A track cleared and built again several times before the next frame:
    // each piece's tween ends and a new one starts in its place.
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 200; ++i) pieces.push_back(&Make("piece"));
    for (SceneObject* piece : pieces) Tween::MoveLocalX(*piece, 1.0f, 1.0f).SetLoops(-1);
    // Taken with 200 tweens live. The rebuilds below make 4000 more, but cancel one before making
    // each, so no more than 200 are live at a time and the pool has no need to grow.
    const size_t capacity = tweens.PoolCapacity();
    for (int rebuild = 0; rebuild < 20; ++rebuild)
        for (SceneObject* piece : pieces) {
            Tween::Cancel(*piece);
            Tween::MoveLocalX(*piece, 1.0f, 1.0f).SetLoops(-1);
        }
    EXPECT_EQ(tweens.PoolCapacity(), capacity);
    EXPECT_EQ(tweens.LiveCount(), pieces.size());
    // A frame after the rebuilds must not sweep away the new tweens along with the cancelled ones
    // they replaced.
    Step(1);
    for (SceneObject* piece : pieces) EXPECT_TRUE(Tween::IsTweening(*piece));
}
