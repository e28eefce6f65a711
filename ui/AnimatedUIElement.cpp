/*
 * Plays an entrance each time the element is enabled: OnEnable puts the rectangle in its start
 * pose and launches up to three tweens, for position, rotation and scale, towards the rest pose.
 * OnDisable cancels them and rearms the element for the next time.
 */
#include "ui/AnimatedUIElement.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"

void AnimatedUIElement::OnEnable() {
    if (!buttonRect) return;
    if (!initialised) {
        // Read on the first enable only; later the rectangle may have been left part-way by a
        // cancelled tween.
        const engine::Vector2 rest = buttonRect->GetAnchoredPosition();
        initAnchoredPosition = {rest.x, rest.y, 0.0f};
        initialised = true;
    }
    if (engine::Tween::IsTweening(Object())) engine::Tween::Cancel(Object());
    if (animating) return;
    animating = true;

    engine::ui::RectTransform* rect = buttonRect;
    engine::SceneObject& target = rect->Object();
    target.GetTransform().SetLocalEulerAngles(startRotationIn);
    target.GetTransform().localScale = startScaleIn;
    Object().SetActive(true);

    // The element's own object owns every tween, so that disabling it ends them all.
    engine::SceneObject* owner = &Object();
    const engine::Vector2 rest{initAnchoredPosition.x, initAnchoredPosition.y};
    if (startPositionOffsetIn.x != 0.0f || startPositionOffsetIn.y != 0.0f) {
        // With a rest position of (100, 40) and an offset of (-300, 0), the slide runs from (-200,
        // 40) back to (100, 40).
        const engine::Vector2 start = rest + engine::Vector2(startPositionOffsetIn.x, startPositionOffsetIn.y);
        rect->SetAnchoredPosition(start);
        engine::Tween::Value(owner, start, rest, durationIn, [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); })
            .SetEase(easingIn)
            .SetDelay(delayIn)
            .SetRealTime();
    }
    if (startRotationIn != GameConfig::VECTOR3_ZERO) {
        engine::Tween::Value(owner, startRotationIn, GameConfig::VECTOR3_ZERO, durationIn,
                             [&target](engine::Vector3 e) { target.GetTransform().SetLocalEulerAngles(e); })
            .SetEase(easingIn)
            .SetDelay(delayIn)
            .SetRealTime();
    }
    if (startScaleIn != GameConfig::VECTOR3_ONE) {
        // The sound hangs on the scale tween, so an element with startScaleIn of one plays none.
        const SOUND sound = soundIn;
        engine::Tween::Value(owner, startScaleIn, GameConfig::VECTOR3_ONE, durationIn,
                             [&target](engine::Vector3 s) { target.GetTransform().localScale = s; })
            .SetEase(easingIn)
            .SetDelay(delayIn)
            .SetRealTime()
            .SetOnStart([sound] {
                if (sound != SOUND::NONE) AudioManager::Instance().PlaySound(sound, 0.0f, false);
            });
    }
}

void AnimatedUIElement::OnDisable() {
    // At shutdown the tweens may already be gone with their system.
    if (engine::TweenSystem::Exists()) engine::Tween::Cancel(Object());
    // The end of the tweens doesn't clear this flag; without the reset here the next OnEnable
    // would return early.
    animating = false;
}
