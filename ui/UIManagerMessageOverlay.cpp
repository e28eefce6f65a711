// The full-screen message with its animated icon, shown while a video or a
// share is being handed over and to report how a purchase went.
#include "platform/core/Scheduler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace {

constexpr float kIconSpinSeconds = 1.5f;
constexpr float kIconHopEverySeconds = 0.85f;
constexpr float kIconHopUpSeconds = 0.2f;
constexpr float kIconHopDownSeconds = 0.4f;

// One hop every 0.85 s, up quickly and down with a bounce, then exactly at
// rest. Every step belongs to the icon, so cancelling its tweens ends the chain.
void HopMessageIcon(engine::ui::RectTransform* icon) {
    engine::SceneObject& object = icon->Object();
    const engine::Vector2 rest = UIManager::messageOverlayIconRestPosition;
    const engine::Vector2 top = rest + engine::Vector2(0.0f, UIManager::messageOverlayIconHopHeight);
    auto place = [icon](engine::Vector2 p) { icon->SetAnchoredPosition(p); };
    icon->SetAnchoredPosition(rest);
    engine::Tween::Value(&object, rest, top, kIconHopUpSeconds, place)
        .SetEase(engine::Ease::OutQuad)
        .SetOnComplete([icon, &object, rest, top, place] {
            engine::Tween::Value(&object, top, rest, kIconHopDownSeconds, place)
                .SetEase(engine::Ease::OutBounce)
                .SetOnComplete([icon, &object, rest] {
                    icon->SetAnchoredPosition(rest);
                    engine::Tween::DelayedCall(kIconHopEverySeconds - kIconHopUpSeconds - kIconHopDownSeconds,
                                               [icon] { HopMessageIcon(icon); }, &object);
                });
        });
}

}  // namespace

bool UIManager::MessageOverlayShowing() const { return messageOverlay && messageOverlay->ActiveInHierarchy(); }

void UIManager::ShowMessageOverlay(const std::string& _text, bool _showIcon, const std::string& _icon,
                                   bool _autoClose, bool _iconRotate) {
    if (messageOverlayLabel) messageOverlayLabel->SetText(_text);
    if (messageOverlay) messageOverlay->SetActive(true);
    if (messageOverlayIcon) {
        engine::SceneObject& icon = messageOverlayIcon->Object();
        // Ends the icon animation of an earlier message too.
        if (engine::Tween::IsTweening(icon)) engine::Tween::Cancel(icon);
        if (_showIcon) {
            if (messageOverlayIconLabel) messageOverlayIconLabel->SetText(_icon);
            icon.SetActive(true);
            messageOverlayIcon->SetAnchoredPosition(messageOverlayIconRestPosition);
            icon.GetTransform().localRotation = GameConfig::QUATERNION_IDENTITY;
            if (_iconRotate)
                engine::Tween::RotateAroundLocal(icon, {0.0f, 0.0f, 1.0f}, -360.0f, kIconSpinSeconds).SetLoops(-1);
            else
                StartMessageIconHop();
        } else {
            messageOverlayIcon->SetAnchoredPosition(messageOverlayIconRestPosition);
            icon.SetActive(false);
        }
    }
    // Not cancelled when the message changes: an earlier message's timer
    // closes whatever is showing when it runs out.
    if (_autoClose) StartRoutine(WaitAndCloseMessageOverlay(), "close message overlay");
}

void UIManager::StartMessageIconHop() { HopMessageIcon(messageOverlayIcon); }

void UIManager::HideMessageOverlay() {
    if (messageOverlayIcon && engine::Tween::IsTweening(messageOverlayIcon->Object()))
        engine::Tween::Cancel(messageOverlayIcon->Object());
    if (messageOverlay) messageOverlay->SetActive(false);
}

engine::Routine UIManager::WaitAndCloseMessageOverlay() {
    co_await engine::WaitRealSeconds(GameConfig::TIME_MESSAGE_OVERLAY_AUTOCLOSE);
    HideMessageOverlay();
}
