#pragma once
// Makes a button or label pop, slide or turn into place each time it
// becomes visible. There is no exit animation. Its tweens run on real time,
// so an element on the pause menu animates while the game stands still.
#include "app/frame/GameConfig.h"
#include "device/AudioManager.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace engine::ui {
class RectTransform;
}

class AnimatedUIElement : public engine::Component {
public:
    // Declared for symmetry with Popup; an element only moves by its own offset.
    static constexpr float positionOffset = 1500.0f;

    // Configuration.
    engine::ui::RectTransform* buttonRect = nullptr;
    engine::Vector3 startRotationIn{0.0f};
    engine::Vector3 startScaleIn = GameConfig::VECTOR3_NEAR_ZERO;
    engine::Vector3 startPositionOffsetIn{0.0f};  // x and y are used
    float durationIn = 0.25f;
    engine::Ease easingIn = engine::Ease::InBack;
    float delayIn = 0.0f;
    SOUND soundIn = SOUND::NONE;

    // Run-time state.
    engine::Vector3 initAnchoredPosition{0.0f};
    bool initialised = false;
    bool animating = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
