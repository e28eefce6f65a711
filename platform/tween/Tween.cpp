/*
 * Starts tweens by asking TweenSystem for a record and then filling it in through the new handle,
 * and forwards control calls to the same system. Every value travels in a Vector4, padded with
 * zeros, whatever its real width. Tweens towards a target store only their end here; value tweens
 * store both ends and a setter. The starting calls use the system without checking for it, so it
 * must exist by then, whereas the control calls check first.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenSystem.h"

namespace engine {
namespace {

// Leaves from unset: CaptureStart fills it from the object later, so movement during a delay is
// taken into account. If the handle finds no record, the ref is still returned and its setters do
// nothing.
TweenRef ToTween(TweenProperty property, SceneObject& object, const Vector4& target, float seconds) {
    TweenRef ref = TweenSystem::Get().Make(property, &object, seconds);
    if (TweenRecord* r = TweenSystem::Get().Find(ref.Id())) r->to = target;
    return ref;
}

// Both ends are given, so CaptureStart leaves them alone. The type held in setter decides how many
// components ApplyValue hands over.
TweenRef ValueTween(SceneObject* owner, const Vector4& from, const Vector4& to, float seconds, ValueSetter setter) {
    TweenRef ref = TweenSystem::Get().Make(TweenProperty::Value, owner, seconds);
    if (TweenRecord* r = TweenSystem::Get().Find(ref.Id())) {
        r->from = from;
        r->to = to;
        r->setter = std::move(setter);
    }
    return ref;
}

}  // namespace

TweenRef Tween::Move(SceneObject& object, const Vector3& worldTarget, float seconds) {
    return ToTween(TweenProperty::WorldPosition, object, Vector4(worldTarget, 0), seconds);
}

TweenRef Tween::MoveLocal(SceneObject& object, const Vector3& localTarget, float seconds) {
    return ToTween(TweenProperty::LocalPosition, object, Vector4(localTarget, 0), seconds);
}

TweenRef Tween::MoveLocalX(SceneObject& object, float x, float seconds) {
    // A single-axis tween keeps its number in x whichever axis it drives; the property alone
    // selects the axis.
    return ToTween(TweenProperty::LocalPositionX, object, Vector4(x, 0, 0, 0), seconds);
}

TweenRef Tween::MoveLocalY(SceneObject& object, float y, float seconds) {
    return ToTween(TweenProperty::LocalPositionY, object, Vector4(y, 0, 0, 0), seconds);
}

TweenRef Tween::MoveLocalZ(SceneObject& object, float z, float seconds) {
    return ToTween(TweenProperty::LocalPositionZ, object, Vector4(z, 0, 0, 0), seconds);
}

TweenRef Tween::Scale(SceneObject& object, const Vector3& localScale, float seconds) {
    return ToTween(TweenProperty::LocalScale, object, Vector4(localScale, 0), seconds);
}

TweenRef Tween::RotateLocal(SceneObject& object, const Vector3& eulerDegrees, float seconds) {
    return ToTween(TweenProperty::LocalEuler, object, Vector4(eulerDegrees, 0), seconds);
}

TweenRef Tween::RotateAroundLocal(SceneObject& object, const Vector3& localAxis, float degrees, float seconds) {
    // The angle is kept as a plain number in to.x, not as an end rotation, so -360 stays a full
    // turn backwards instead of collapsing to no turn.
    TweenRef ref = ToTween(TweenProperty::LocalSpin, object, Vector4(degrees, 0, 0, 0), seconds);
    // The quaternion made from the axis needs unit length, so {0, 0, 2} becomes {0, 0, 1}. A zero
    // axis cannot be normalised without dividing by zero and falls back to z.
    const float length = glm::length(localAxis);
    if (TweenRecord* r = TweenSystem::Get().Find(ref.Id()))
        r->axis = length > 0.0f ? localAxis / length : Vector3(0, 0, 1);
    return ref;
}

TweenRef Tween::Value(SceneObject* owner, float from, float to, float seconds, FloatSetter setter) {
    return ValueTween(owner, Vector4(from, 0, 0, 0), Vector4(to, 0, 0, 0), seconds, std::move(setter));
}

TweenRef Tween::Value(SceneObject* owner, Vector2 from, Vector2 to, float seconds, Vector2Setter setter) {
    return ValueTween(owner, Vector4(from, 0, 0), Vector4(to, 0, 0), seconds, std::move(setter));
}

TweenRef Tween::Value(SceneObject* owner, Vector3 from, Vector3 to, float seconds, Vector3Setter setter) {
    return ValueTween(owner, Vector4(from, 0), Vector4(to, 0), seconds, std::move(setter));
}

TweenRef Tween::Value(SceneObject* owner, Color from, Color to, float seconds, ColorSetter setter) {
    // The colour fills all four components, so no padding is needed and alpha blends like the
    // rest.
    return ValueTween(owner, from, to, seconds, std::move(setter));
}

TweenRef Tween::DelayedCall(float seconds, std::function<void()> callback, SceneObject* owner) {
    // The wait is the tween's duration, not its delay, so SetLoops repeats it and SetDelay adds to
    // it. The callback takes the completion slot, so a later SetOnComplete on the returned ref
    // replaces it.
    return TweenSystem::Get().Make(TweenProperty::None, owner, seconds).SetOnComplete(std::move(callback));
}

// Without a tween system (the game is shutting down, or a test runs without
// one) there are no tweens: cancelling, pausing and asking do nothing.
void Tween::Cancel(int id) {
    if (TweenSystem::Exists()) TweenSystem::Get().Cancel(id);
}
void Tween::Cancel(SceneObject& object) {
    if (TweenSystem::Exists()) TweenSystem::Get().Cancel(object);
}
// The existence test must come first: it short-circuits, so Get is not called without a system and
// the answer is false.
bool Tween::IsTweening(int id) { return TweenSystem::Exists() && TweenSystem::Get().IsTweening(id); }
bool Tween::IsTweening(const SceneObject& object) {
    return TweenSystem::Exists() && TweenSystem::Get().IsTweening(object);
}
void Tween::Pause(int id) {
    if (TweenSystem::Exists()) TweenSystem::Get().Pause(id);
}
void Tween::Resume(int id) {
    if (TweenSystem::Exists()) TweenSystem::Get().Resume(id);
}
void Tween::PauseAll() {
    if (TweenSystem::Exists()) TweenSystem::Get().PauseAll();
}
void Tween::ResumeAll() {
    if (TweenSystem::Exists()) TweenSystem::Get().ResumeAll();
}

}  // namespace engine
