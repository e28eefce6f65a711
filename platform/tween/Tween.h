#pragma once
// The game's tweening calls. Each starts a tween and returns a TweenRef for
// chaining its settings (ease, delay, loops, callbacks); keep TweenRef::Id()
// to cancel it later. "To" tweens read their start value when they start
// (after any delay). Tweens run on scaled time unless SetRealTime is asked.
//
//   Tween::MoveLocalX(finger, 300.0f, 1.0f).SetEase(Ease::InOutSine).SetPingPong(2);
//   Tween::RotateAroundLocal(cog, {0, 0, 1}, -360.0f, 2.0f).SetLoops(-1);
//   Tween::Value(&dimmer, from, GameConfig::COLOR_BLACK_FADE, 0.3f, [this](Color c) { SetDimmer(c); });
//   Tween::Cancel(ball);
//
// Every call needs the TweenSystem that the main loop owns (TweenSystem.h).
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/TweenRef.h"

namespace engine {

class SceneObject;

class Tween {
public:
    // Positions: world, local, or one local axis (the other two stay free).
    static TweenRef Move(SceneObject& object, const Vector3& worldTarget, float seconds);
    static TweenRef MoveLocal(SceneObject& object, const Vector3& localTarget, float seconds);
    static TweenRef MoveLocalX(SceneObject& object, float x, float seconds);
    static TweenRef MoveLocalY(SceneObject& object, float y, float seconds);
    static TweenRef MoveLocalZ(SceneObject& object, float z, float seconds);

    static TweenRef Scale(SceneObject& object, const Vector3& localScale, float seconds);

    // To the local rotation given by Euler angles in degrees; each angle runs
    // from the object's present angle to the one given, as numbers, so 0 to
    // 360 is a full turn.
    static TweenRef RotateLocal(SceneObject& object, const Vector3& eulerDegrees, float seconds);
    // Turns by degrees (any amount) about an axis of the object's own frame.
    static TweenRef RotateAroundLocal(SceneObject& object, const Vector3& localAxis, float degrees, float seconds);

    // From one value to another, handed to setter every frame. owner (may be
    // null) is the object the value belongs to: Cancel(owner) and
    // IsTweening(owner) see the tween, and it ends if the owner is destroyed.
    static TweenRef Value(SceneObject* owner, float from, float to, float seconds, FloatSetter setter);
    static TweenRef Value(SceneObject* owner, Vector2 from, Vector2 to, float seconds, Vector2Setter setter);
    static TweenRef Value(SceneObject* owner, Vector3 from, Vector3 to, float seconds, Vector3Setter setter);
    // Colours blend per RGBA channel.
    static TweenRef Value(SceneObject* owner, Color from, Color to, float seconds, ColorSetter setter);

    // Calls callback after seconds, as a tween: cancellable, pausable, and
    // on real time with SetRealTime.
    static TweenRef DelayedCall(float seconds, std::function<void()> callback, SceneObject* owner = nullptr);

    // Ends tweens at once, without completion callbacks: one by its handle,
    // or every tween of an object (not of its children).
    static void Cancel(int id);
    static void Cancel(SceneObject& object);
    static bool IsTweening(int id);
    static bool IsTweening(const SceneObject& object);

    static void Pause(int id);
    static void Resume(int id);
    // Pauses every game-time tween that exists now (tweens made later run);
    // ResumeAll resumes them. Real-time tweens are not touched by either:
    // they animate the menus shown while the game is paused, which must
    // keep moving (pause one of them by its handle if need be).
    static void PauseAll();
    static void ResumeAll();
};

}  // namespace engine
