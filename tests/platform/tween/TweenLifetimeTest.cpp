#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;

using TweenLifetime = TweenFixture;

TEST_F(TweenLifetime, DestroyingTheTargetEndsItsTweensWithoutCallbacks) {
    SceneObject& o = Make();
    bool called = false;
    Tween::MoveLocalX(o, 1.0f, 1.0f).SetOnComplete([&] { called = true; });
    Tween::Value(&o, 0.0f, 1.0f, 1.0f, [&](float) { called = true; }).SetDelay(0.5f);
    Step(1);
    SceneObject::Destroy(o);
    EXPECT_FALSE(Tween::IsTweening(o));
    Step(8);  // the object is freed after the first of these frames
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenLifetime, AnObjectDestroyedByATweenCallbackIsLeftAlone) {
    SceneObject& popup = Make("popup");
    SceneObject& window = Make("window", &popup);
    int windowUpdates = 0;
    Tween::Scale(window, Vector3(2), 1.0f).SetOnUpdate([&](float) { ++windowUpdates; });
    bool destroyed = false;
    Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float) {
        if (!destroyed) SceneObject::Destroy(popup);
        destroyed = true;
    });
    Step(1);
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
    const TweenRef ref = Tween::MoveLocal(o, Vector3(1), 1.0f).SetEase(Ease::OutBack);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(ref.Id(), kNoTween);
    Step(2);
}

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
