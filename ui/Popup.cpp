#include "ui/Popup.h"

#include <utility>

#include "device/AudioManager.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

engine::Event<> Popup::OnPopupAnimationDone;

namespace {

bool IsOne(const engine::Vector3& v) { return v == GameConfig::VECTOR3_ONE; }
bool IsZero(const engine::Vector3& v) { return v == GameConfig::VECTOR3_ZERO; }

}  // namespace

engine::Vector3 Popup::GetOffsetPosition(DIRECTION _direction) {
    const float d = positionOffset;
    switch (_direction) {
        case DIRECTION::UP: return {0, d, 0};
        case DIRECTION::UP_RIGHT: return {d, d, 0};
        case DIRECTION::RIGHT: return {d, 0, 0};
        case DIRECTION::DOWN_RIGHT: return {d, -d, 0};
        case DIRECTION::DOWN: return {0, -d, 0};
        case DIRECTION::DOWN_LEFT: return {-d, -d, 0};
        case DIRECTION::LEFT: return {-d, 0, 0};
        case DIRECTION::UP_LEFT: return {-d, d, 0};
        case DIRECTION::NONE:
        case DIRECTION::CENTER: break;
    }
    return {0, 0, 0};
}

bool Popup::IsShownOrShowing() const {
    if (!Object().ActiveSelf()) return false;
    return motion != Motion::Out && !hidePending;
}

void Popup::Show(bool _instant) {
    AudioManager::Instance().PlaySound(SOUND::POPUP_APPEAR, 0.0f, false);
    if (_instant) {
        CancelTweens();
        hidePending = false;
        Object().SetActive(true);
        FinishShow();
        return;
    }
    if (animating) {
        // The player asked for the popup again while it is still coming in:
        // whatever Hide came before is overtaken.
        if (motion == Motion::In) hidePending = false;
        return;
    }
    animating = true;
    motion = Motion::In;
    SetDimmer(GameConfig::COLOR_BLACK_TRANSPARENT);
    PlaceWindow(GetOffsetPosition(directionIn), startRotationIn, startScaleIn);
    Object().SetActive(true);

    FadeDimmer(GameConfig::COLOR_BLACK_TRANSPARENT, GameConfig::COLOR_BLACK_FADE, durationIn, [this] { FinishShow(); });
    AnimateWindow(GameConfig::VECTOR3_ZERO, GameConfig::VECTOR3_ZERO, GameConfig::VECTOR3_ONE, durationIn, easingIn,
                  directionIn != DIRECTION::NONE, !IsZero(startRotationIn), !IsOne(startScaleIn));
}

void Popup::FinishShow() {
    SetDimmer(GameConfig::COLOR_BLACK_FADE);
    PlaceWindow(GameConfig::VECTOR3_ZERO, GameConfig::VECTOR3_ZERO, GameConfig::VECTOR3_ONE);
    animating = false;
    motion = Motion::None;
    if (OnPopupAnimationDone.HasSubscribers()) OnPopupAnimationDone.Raise();
    if (hidePending) {
        hidePending = false;
        StartHideAnimation();
    }
}

void Popup::Hide(bool _instant) {
    AudioManager::Instance().PlaySound(SOUND::POPUP_DISAPPEAR, 0.0f, false);
    if (_instant) {
        CancelTweens();
        hidePending = false;
        FinishHide();
        return;
    }
    if (animating) {
        // Dropping this would leave the popup on screen after the game moved
        // on; it leaves as soon as it has finished coming in instead.
        if (motion == Motion::In) hidePending = true;
        return;
    }
    StartHideAnimation();
}

void Popup::StartHideAnimation() {
    animating = true;
    motion = Motion::Out;
    SetDimmer(GameConfig::COLOR_BLACK_FADE);
    PlaceWindow(GameConfig::VECTOR3_ZERO, GameConfig::VECTOR3_ZERO, GameConfig::VECTOR3_ONE);
    Object().SetActive(true);

    FadeDimmer(GameConfig::COLOR_BLACK_FADE, GameConfig::COLOR_BLACK_TRANSPARENT, durationOut,
               [this] { FinishHide(); });
    AnimateWindow(GetOffsetPosition(directionOut), endRotationOut, endScaleOut, durationOut, easingOut,
                  directionOut != DIRECTION::NONE, !IsZero(endRotationOut), !IsOne(endScaleOut));
}

void Popup::FinishHide() {
    SetDimmer(GameConfig::COLOR_BLACK_TRANSPARENT);
    PlaceWindow(GameConfig::VECTOR3_ZERO, GameConfig::VECTOR3_ZERO, GameConfig::VECTOR3_NEAR_ZERO);
    animating = false;
    motion = Motion::None;
    if (OnPopupAnimationDone.HasSubscribers()) OnPopupAnimationDone.Raise();
    Object().SetActive(false);
}

// The dimmer outlasts the window's move a little, and its end is the end
// of the whole animation. Like every tween of the popup it runs on real
// time: a popup still on its way out when the game pauses (the continue
// offer just paid for) must finish leaving rather than freeze over the
// pause menu with its dimmer catching every tap.
void Popup::FadeDimmer(const engine::Color& from, const engine::Color& to, float windowSeconds,
                       std::function<void()> whenDone) {
    engine::SceneObject& dimmerOwner = popupBackgroundRect ? popupBackgroundRect->Object() : Object();
    engine::Tween::Value(&dimmerOwner, from, to, windowSeconds + backgroundAnimationExtraDuration,
                         [this](engine::Color c) { SetDimmer(c); })
        .SetEase(GameConfig::ANIMATION_POPUP_BACKGROUND_COLOR)
        .SetRealTime()
        .SetOnComplete(std::move(whenDone));
}

void Popup::CancelTweens() {
    if (popupBackgroundRect) engine::Tween::Cancel(popupBackgroundRect->Object());
    if (popupWindowRect) engine::Tween::Cancel(popupWindowRect->Object());
    engine::Tween::Cancel(Object());
}

void Popup::SetDimmer(const engine::Color& color) {
    if (popupBackgroundImage) popupBackgroundImage->SetColor(color);
}

void Popup::PlaceWindow(const engine::Vector3& position, const engine::Vector3& eulerDegrees,
                        const engine::Vector3& scale) {
    if (!popupWindowRect) return;
    popupWindowRect->SetAnchoredPosition({position.x, position.y});
    engine::Transform& t = popupWindowRect->GetTransform();
    t.SetLocalEulerAngles(eulerDegrees);
    t.localScale = scale;
}

void Popup::AnimateWindow(const engine::Vector3& position, const engine::Vector3& eulerDegrees,
                          const engine::Vector3& scale, float seconds, engine::Ease ease, bool move, bool turn,
                          bool resize) {
    if (!popupWindowRect) return;
    engine::ui::RectTransform* window = popupWindowRect;
    engine::SceneObject& object = window->Object();
    if (move)
        engine::Tween::Value(&object, window->GetAnchoredPosition(), engine::Vector2(position.x, position.y), seconds,
                             [window](engine::Vector2 p) { window->SetAnchoredPosition(p); })
            .SetEase(ease)
            .SetRealTime();
    // Angles run as numbers from where the window was put, so a start of
    // -90 turns a quarter back rather than three quarters round.
    if (turn) {
        const engine::Vector3 from = motion == Motion::In ? startRotationIn : GameConfig::VECTOR3_ZERO;
        engine::Tween::Value(&object, from, eulerDegrees, seconds,
                             [window](engine::Vector3 e) { window->GetTransform().SetLocalEulerAngles(e); })
            .SetEase(ease)
            .SetRealTime();
    }
    if (resize) engine::Tween::Scale(object, scale, seconds).SetEase(ease).SetRealTime();
}
