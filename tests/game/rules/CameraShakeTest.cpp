// The camera shake runs on real time and always returns to rest.
#include <gtest/gtest.h>

#include "ComponentScene.h"
#include "gameplay/effects/CameraShake.h"
#include "platform/core/Time.h"

namespace {

// A camera with a shake on it, resting away from the origin so that a return to zero would not
// pass for a return to rest. The members are built in the order written: the camera needs the
// scene and the shake needs the camera.
struct ShakeRig {
    ComponentScene scene;
    engine::SceneObject& camera = scene.Make("Camera");
    CameraShake& shake = camera.AddComponent<CameraShake>();
    const engine::Vector3 rest{0.0f, 4.0f, -6.0f};

    ShakeRig() {
        camera.GetTransform().localPosition = rest;
        scene.Step(2);
    }
};

}  // namespace

TEST(CameraShake, ShakeMovesTheCameraAndReturnsItToRest) {
    ShakeRig rig;
    rig.shake.Shake(0.125f, 0.6f);
    EXPECT_TRUE(rig.shake.shakeActive);
    float furthest = 0.0f;
    // The condition doubles as a probe: each time it is asked, it notes the distance from rest and
    // holds it to the strength of 0.6.
    const int frames = rig.scene.FramesUntil([&] {
        furthest = std::max(furthest, glm::length(rig.camera.GetTransform().localPosition - rig.rest));
        EXPECT_LE(glm::length(rig.camera.GetTransform().localPosition - rig.rest), 0.6f + 1e-4f);
        return !rig.shake.shakeActive;
    });
    EXPECT_GT(furthest, 0.0f);
    // 0.125 * 60 is 7.5 frames, so 7 to 9 are accepted.
    EXPECT_NEAR(frames, 8, 1) << "0.125 s at 60 Hz";
    // Compared exactly: the rest position is put back, not merely approached.
    EXPECT_EQ(rig.camera.GetTransform().localPosition, rig.rest);
}

TEST(CameraShake, ShakeStartedWhilePausedEndsInRealTime) {
    ShakeRig rig;
    engine::Time::SetTimeScale(0.0f);
    rig.shake.Shake(0.5f, 0.3f);
    // A shake on scaled time would never end at scale 0, so the wait is capped at 600 frames.
    const int frames = rig.scene.FramesUntil([&] { return !rig.shake.shakeActive; }, 600);
    // The scale is global, so it goes back to 1 before the checks and later tests run at normal
    // speed.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(frames, 30, 1) << "half a second of real time with the game stopped";
    EXPECT_EQ(rig.camera.GetTransform().localPosition, rig.rest);
}

TEST(CameraShake, SecondShakeRestartsFromRestNotFromAShakenPosition) {
    ShakeRig rig;
    rig.shake.Shake(1.0f, 0.5f);
    rig.scene.Step(3);
    // The second shake only tests something if the camera is off its rest position when it starts.
    ASSERT_NE(rig.camera.GetTransform().localPosition, rig.rest);
    rig.shake.Shake(0.1f, 0.2f);
    // Had the shaken position been stored as the original, the camera would stay displaced after
    // the second shake.
    EXPECT_EQ(rig.shake._originalPos, rig.rest);
    rig.scene.FramesUntil([&] { return !rig.shake.shakeActive; });
    EXPECT_EQ(rig.camera.GetTransform().localPosition, rig.rest);
}

TEST(CameraShake, CameraSwitchedOffMidShakeIsLeftAtRest) {
    ShakeRig rig;
    rig.shake.Shake(1.0f, 0.5f);
    rig.scene.Step(2);
    rig.camera.SetActive(false);
    // No step follows the switch-off, so SetActive itself has to bring the camera back.
    EXPECT_EQ(rig.camera.GetTransform().localPosition, rig.rest);
    rig.camera.SetActive(true);
    rig.shake.Shake(0.05f, 0.1f);
    rig.scene.FramesUntil([&] { return !rig.shake.shakeActive; });
    EXPECT_EQ(rig.camera.GetTransform().localPosition, rig.rest);
}
