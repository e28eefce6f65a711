/*
 * Checks the values that tweens write, at the halfway point and at the end, for positions,
 * rotations, scales and plain values. A test makes a tween, steps the engine by hand and reads the
 * object, or the variable that a setter filled. End positions and scales are often compared
 * exactly, because a finished tween must land on its target without rounding drift.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;

namespace {

// The frame time of these tests: four frames per second of a tween.
constexpr float kFrame = 0.25f;

}  // namespace

using TweenMotion = TweenFixture;

TEST_F(TweenMotion, MoveLocalReachesItsTargetAndCompletesOnce) {
    SceneObject& o = Make();
    o.GetTransform().localPosition = {1, 2, 3};
    int completed = 0;
    Tween::MoveLocal(o, {5, 2, -1}, 1.0f).SetOnComplete([&] { ++completed; });
    // Halfway, x is (1 + 5) / 2 = 3 and z is (3 - 1) / 2 = 1.
    Step(2);
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, 3.0f);
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.z, 1.0f);
    EXPECT_EQ(completed, 0);
    Step(2);
    EXPECT_EQ(o.GetTransform().localPosition, Vector3(5, 2, -1));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tween::IsTweening(o));
    Step(4);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenMotion, EaseSetByEnumOrByName) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    SceneObject& c = Make("c");
    Tween::MoveLocalX(a, 1.0f, 1.0f).SetEase(Ease::InQuad);
    Tween::MoveLocalX(b, 1.0f, 1.0f).SetEase("OutQuad");
    // At half time InQuad gives 0.25 and OutQuad 0.75, so the result tells which curve is in use.
    Tween::MoveLocalX(c, 1.0f, 1.0f).SetEase(Ease::InQuad).SetEase("NoSuchCurve");
    Step(2);
    EXPECT_FLOAT_EQ(a.GetTransform().localPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(b.GetTransform().localPosition.x, 0.75f);
    EXPECT_FLOAT_EQ(c.GetTransform().localPosition.x, 0.25f) << "an unknown name keeps the curve";
}

TEST_F(TweenMotion, OneAxisMoveLeavesTheOtherAxesToOthers) {
    SceneObject& o = Make();
    Tween::MoveLocalY(o, 2.0f, 1.0f);
    Step(1);
    // A one-axis move must write y alone. If it wrote the whole position from the values at its
    // start, this 7 would be lost in the next frame.
    o.GetTransform().localPosition.x = 7.0f;  // the steering moves x meanwhile
    Step(3);
    EXPECT_EQ(o.GetTransform().localPosition, Vector3(7, 2, 0));
}

TEST_F(TweenMotion, WorldMoveUnderAMovedScaledParent) {
    SceneObject& parent = Make("parent");
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localScale = {2, 2, 2};
    SceneObject& child = Make("child", &parent);
    // The target is in world space. The parent sits at x = 10 with scale 2, so the child's local x
    // has to become (12 - 10) / 2 = 1.
    Tween::Move(child, {12, 4, 0}, 0.5f);
    Step(2);
    const Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 12.0f, 1e-5f);
    EXPECT_NEAR(world.y, 4.0f, 1e-5f);
    EXPECT_NEAR(child.GetTransform().localPosition.x, 1.0f, 1e-5f);
}

TEST_F(TweenMotion, ScaleAndEulerRotation) {
    SceneObject& o = Make();
    o.GetTransform().SetLocalEulerAngles({0, 0, 30});
    Tween::RotateLocal(o, {0, 0, -30}, 1.0f);
    Tween::Scale(o, {0.4f, 1.0f, 0.4f}, 1.0f);
    Step(2);
    // From 30 to -30 degrees the halfway point is 0. Treating -30 as 330 would turn the long way
    // and pass through 180 instead.
    EXPECT_NEAR(glm::angle(o.GetTransform().localRotation), 0.0f, 1e-3f);
    EXPECT_NEAR(o.GetTransform().localScale.x, 0.7f, 1e-5f);
    Step(2);
    EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, -30.0f, 1e-3f);
    EXPECT_EQ(o.GetTransform().localScale, Vector3(0.4f, 1.0f, 0.4f));
}

TEST_F(TweenMotion, EulerTargetsWithSeveralAxesAreReachedExactly) {
    SceneObject& o = Make();
    const Vector3 target{20, -70, 150};
    Tween::RotateLocal(o, target, 0.5f);
    Step(2);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(o.GetTransform().localRotation, QuaternionFromEuler(target))), 1.0f, 1e-5f);
}

TEST_F(TweenMotion, SpinAboutALocalAxisBeyondHalfATurn) {
    SceneObject& cog = Make();
    cog.GetTransform().SetLocalEulerAngles({90, 0, 0});
    const Quaternion start = cog.GetTransform().localRotation;
    // The angle itself has to be tweened. Blending between start and end rotations would take the
    // short way, since -270 degrees ends where +90 does, and be at +45 halfway instead of -135.
    Tween::RotateAroundLocal(cog, {0, 0, 1}, -270.0f, 1.0f);
    Step(2);
    // Multiplying on the right turns about the object's own axis, after its 90-degree tilt.
    const Quaternion expected = start * glm::angleAxis(glm::radians(-135.0f), Vector3(0, 0, 1));
    EXPECT_NEAR(std::abs(glm::dot(cog.GetTransform().localRotation, expected)), 1.0f, 1e-5f);
}

TEST_F(TweenMotion, ValueTweensOfEveryType) {
    float f = -1;
    Vector2 v2{-1};
    Vector3 v3{-1};
    Color c{-1};
    // With nullptr as owner these tweens belong to no object; the setter is the only place their
    // values go.
    Tween::Value(nullptr, 25.0f, 0.0f, 1.0f, [&](float v) { f = v; });
    Tween::Value(nullptr, Vector2(0, 10), Vector2(4, 0), 1.0f, [&](Vector2 v) { v2 = v; });
    Tween::Value(nullptr, Vector3(1), Vector3(3), 1.0f, [&](Vector3 v) { v3 = v; });
    Tween::Value(nullptr, Color(0.16f, 0.63f, 0.75f, 1.0f), Color(0.16f, 0.63f, 0.75f, 0.0f), 1.0f,
                 [&](Color v) { c = v; });
    Step(2);
    EXPECT_FLOAT_EQ(f, 12.5f);
    EXPECT_EQ(v2, Vector2(2, 5));
    EXPECT_EQ(v3, Vector3(2));
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // Only alpha differs between the two colours, so the other channels must keep their values all
    // the way.
    EXPECT_FLOAT_EQ(c.g, 0.63f);
    Step(2);
    EXPECT_FLOAT_EQ(f, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 0.0f);
}

TEST_F(TweenMotion, UpdateCallbackSeesTheEasedRatio) {
    std::vector<float> ratios;
    float ignored = 0;
    Tween::Value(nullptr, 0.0f, 1.0f, 1.0f, [&](float v) { ignored = v; })
        .SetEase(Ease::InQuad)
        .SetPingPong(1)
        .SetOnUpdate([&](float r) { ratios.push_back(r); });
    Step(8);
    // The way back replays the eased curve in reverse: one frame after the turn the time ratio is
    // 0.75 and the result 9/16. Easing the return afresh would give 1 - 1/16 there.
    const std::vector<float> expected{1 / 16.f, 4 / 16.f, 9 / 16.f, 1, 9 / 16.f, 4 / 16.f, 1 / 16.f, 0};
    ASSERT_EQ(ratios.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(ratios[i], expected[i]) << i;
}

TEST_F(TweenMotion, DelayedCallFiresOnceAfterItsTime) {
    int calls = 0;
    // 0.6 s is no multiple of the frame time: after two frames 0.5 s have passed, and the third,
    // at 0.75 s, is the first to go beyond it.
    Tween::DelayedCall(0.6f, [&] { ++calls; });
    Step(2);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    Step(4);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenMotion, ATweenMadeDuringAFrameStepsFromTheNextFrame) {
    struct Starter : Component {
        void Update() override {
            // The flag limits this to the first Update; otherwise every frame would start another
            // tween on the same axis.
            if (!started) Tween::MoveLocalX(Object(), 1.0f, 1.0f);
            started = true;
        }
        bool started = false;
    };
    SceneObject& o = Make();
    o.AddComponent<Starter>();
    Step(1);  // Update makes the tween; no time of this frame is spent on it
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, 0.0f);
    Step(1);
    // One unit in one second means that a single frame moves x by exactly the frame time.
    EXPECT_FLOAT_EQ(o.GetTransform().localPosition.x, kFrame);
}
