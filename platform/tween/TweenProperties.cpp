/*
 * Moves values between a tween record and what it drives. CaptureStart stores the starting state
 * in the record, and ApplyEased later blends from it to the target, so for object tweens the
 * capture must come first. Each step is computed from the stored start, not from the previous
 * frame, so rounding errors do not build up.
 */
#include "platform/tween/TweenProperties.h"

#include "platform/core/SceneObject.h"

namespace engine {
namespace {

// Relies on the X, Y and Z properties being consecutive in the enum: LocalPositionZ gives 2. Any
// other property gives a wrong index.
int AxisIndex(TweenProperty property) {
    return static_cast<int>(property) - static_cast<int>(TweenProperty::LocalPositionX);
}

// Exact at both ends, so a finished tween leaves its target exactly.
template <class T>
T Mix(const T& from, const T& to, float eased) { return from * (1.0f - eased) + to * eased; }

void ApplyValue(TweenRecord& r, float eased) {
    const Vector4 v = Mix(r.from, r.to, eased);
    std::visit(
        [&v](auto& setter) {
            using S = std::decay_t<decltype(setter)>;
            // An empty std::function throws when called, hence the test in each branch. A record
            // with no setter holds monostate, which matches no branch and is skipped.
            if constexpr (std::is_same_v<S, FloatSetter>) { if (setter) setter(v.x); }
            else if constexpr (std::is_same_v<S, Vector2Setter>) { if (setter) setter(Vector2(v)); }
            else if constexpr (std::is_same_v<S, Vector3Setter>) { if (setter) setter(Vector3(v)); }
            else if constexpr (std::is_same_v<S, ColorSetter>) { if (setter) setter(v); }
        },
        r.setter);
}

}  // namespace

void CaptureStart(TweenRecord& r) {
    if (!r.target) return;
    Transform& t = r.target->GetTransform();
    switch (r.property) {
        case TweenProperty::LocalPosition: r.from = Vector4(t.localPosition, 0); break;
        case TweenProperty::WorldPosition: r.from = Vector4(t.Position(), 0); break;
        case TweenProperty::LocalPositionX:
        case TweenProperty::LocalPositionY:
        // Only from.x is used, matching the to.x that the single-axis calls fill in.
        case TweenProperty::LocalPositionZ: r.from.x = t.localPosition[AxisIndex(r.property)]; break;
        case TweenProperty::LocalScale: r.from = Vector4(t.localScale, 0); break;
        case TweenProperty::LocalEuler: r.from = Vector4(t.LocalEulerAngles(), 0); break;
        // A spin starts from a whole rotation, so from stays unused.
        case TweenProperty::LocalSpin: r.startRotation = t.localRotation; break;
        case TweenProperty::None:
        case TweenProperty::Value: break;
    }
}

void ApplyEased(TweenRecord& r, float eased) {
    // Must come before the target test, because a value tween may have no owner and still has to
    // reach its setter.
    if (r.property == TweenProperty::Value) return ApplyValue(r, eased);
    if (!r.target) return;
    Transform& t = r.target->GetTransform();
    switch (r.property) {
        case TweenProperty::LocalPosition: t.localPosition = Vector3(Mix(r.from, r.to, eased)); break;
        case TweenProperty::WorldPosition: t.SetPosition(Vector3(Mix(r.from, r.to, eased))); break;
        case TweenProperty::LocalPositionX:
        case TweenProperty::LocalPositionY:
        case TweenProperty::LocalPositionZ:
            // One axis only: the others stay free for whoever else moves the object.
            t.localPosition[AxisIndex(r.property)] = Mix(r.from.x, r.to.x, eased);
            break;
        case TweenProperty::LocalScale: t.localScale = Vector3(Mix(r.from, r.to, eased)); break;
        case TweenProperty::LocalEuler: t.SetLocalEulerAngles(Vector3(Mix(r.from, r.to, eased))); break;
        case TweenProperty::LocalSpin:
            // Multiplying on the right turns about the object's own axis as it stood at the start.
            // Scaling the angle keeps large turns whole: 720 degrees at eased 0.25 is a turn of
            // 180.
            t.localRotation = r.startRotation * glm::angleAxis(glm::radians(r.to.x * eased), r.axis);
            break;
        case TweenProperty::None:
        case TweenProperty::Value: break;
    }
}

}  // namespace engine
