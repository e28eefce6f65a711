#pragma once
// A dialog that dims the screen behind a window and brings the window in
// from a side, turning and growing as configured, and takes it out again.
//
// States: hidden (inactive) -> showing -> shown -> hiding -> hidden. An
// animated Show or Hide that arrives while an animation runs is dropped,
// apart from its sound, which absorbs double taps; an instant one always
// goes through. One exception keeps a popup from staying on screen after
// the game has moved on: a Hide that arrives while the popup is still
// coming in is remembered and carried out as soon as it has arrived (a
// later Show during the same entrance cancels it again).
//
// The animations run on real time and are left alone by the global pause,
// so a popup never stands frozen half-way over the pause menu.
#include <functional>

#include "app/frame/GameConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class Popup : public engine::Component {
public:
    // Raised whenever a popup has finished coming in or going out.
    static engine::Event<> OnPopupAnimationDone;

    // How far off-centre a window starts or ends, in canvas units.
    static constexpr float positionOffset = 1500.0f;
    // The dimmer takes this much longer than the window, so that its end
    // step, which snaps everything into place, comes after the window arrived.
    static constexpr float backgroundAnimationExtraDuration = 0.05f;

    // Scene references.
    engine::ui::RectTransform* popupBackgroundRect = nullptr;
    engine::ui::Image* popupBackgroundImage = nullptr;
    engine::ui::RectTransform* popupWindowRect = nullptr;

    // Configuration.
    DIRECTION directionIn = DIRECTION::NONE;
    engine::Vector3 startRotationIn{0.0f};
    engine::Vector3 startScaleIn = GameConfig::VECTOR3_NEAR_ZERO;
    float durationIn = 0.25f;
    engine::Ease easingIn = engine::Ease::InBack;
    DIRECTION directionOut = DIRECTION::NONE;
    engine::Vector3 endRotationOut{0.0f};
    engine::Vector3 endScaleOut = GameConfig::VECTOR3_NEAR_ZERO;
    float durationOut = 0.25f;
    engine::Ease easingOut = engine::Ease::OutBack;

    // A show or hide animation is running.
    bool animating = false;

    void Show(bool _instant);
    void Hide(bool _instant);
    static engine::Vector3 GetOffsetPosition(DIRECTION _direction);

    // Shown or on its way in, and not about to leave: what the player will see.
    bool IsShownOrShowing() const;
    // A Hide is waiting for the entrance to end.
    bool HidePending() const { return hidePending; }

private:
    enum class Motion { None, In, Out };

    void CancelTweens();
    void SetDimmer(const engine::Color& color);
    void FadeDimmer(const engine::Color& from, const engine::Color& to, float windowSeconds,
                    std::function<void()> whenDone);
    void PlaceWindow(const engine::Vector3& position, const engine::Vector3& eulerDegrees,
                     const engine::Vector3& scale);
    void AnimateWindow(const engine::Vector3& position, const engine::Vector3& eulerDegrees,
                       const engine::Vector3& scale, float seconds, engine::Ease ease, bool move, bool turn,
                       bool resize);
    void StartHideAnimation();
    void FinishShow();
    void FinishHide();

    Motion motion = Motion::None;
    bool hidePending = false;
};
