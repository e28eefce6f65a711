#include "ui/TimerButton.h"

#include <cstdio>

#include "app/frame/GameConfig.h"
#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "device/HardwareManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Icon and time each take 2.5 s of a 5 s cycle: 0.25 s in, 2 s shown, 0.25 s out.
constexpr float kPopSeconds = 0.25f;
constexpr float kShownSeconds = 2.0f;
constexpr float kCycleSeconds = (kPopSeconds * 2.0f + kShownSeconds) * 2.0f;
// A ready button grows a little once every cycle, four seconds into it.
constexpr float kPulseDelaySeconds = 4.0f;
const engine::Vector3 kPulseScale{1.2f, 1.2f, 1.0f};

// A part caught in the middle of its animation is put back at full size and hidden.
void StopAndHide(engine::SceneObject* object) {
    if (!object || !engine::Tween::IsTweening(*object)) return;
    engine::Tween::Cancel(*object);
    object->GetTransform().localScale = GameConfig::VECTOR3_ONE;
    object->SetActive(false);
}

}  // namespace

std::string TimerButton::GetTimeLeftAsString(int64_t _timeLeft) {
    const int64_t seconds = _timeLeft < 0 ? 0 : _timeLeft;
    const int64_t hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    char text[32];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(rest));
    else if (minutes == 0)
        std::snprintf(text, sizeof text, "%lldh", static_cast<long long>(hours));
    else
        std::snprintf(text, sizeof text, "%lldh %lldm", static_cast<long long>(hours), static_cast<long long>(minutes));
    return text;
}

void TimerButton::OnEnable() {
    HardwareManager::OnGameCameToForeground.Attach(this, [this] {
        // The clock went on while the game was away: count again from the
        // stored time. The animations always go first, a ready button's
        // included, so that they never run twice over.
        if (timerActive) StopCountdown();
        ClearTweens();
        if (Object().ActiveInHierarchy()) StartCountdown();
    });
    if (!timerActive) StartCountdown();
}

void TimerButton::OnDisable() {
    HardwareManager::OnGameCameToForeground.Detach(this);
    // At shutdown the tweens may already be gone with their system.
    if (engine::TweenSystem::Exists()) ClearTweens();
    if (timerActive) StopCountdown();
}

void TimerButton::StartCountdown() {
    timerActive = true;
    if (button) button->interactable = false;
    timerRoutine = StartRoutine(Countdown(), "timer button countdown");
}

void TimerButton::StopCountdown() {
    StopRoutine(timerRoutine);
    timerRoutine = {};
    timerActive = false;
}

engine::Routine TimerButton::Countdown() {
    timerActive = true;
    if (isGiftTimer) timeLeft = DataManager::Instance().GetTimeUntilNextGift();
    if (timerLabel) timerLabel->SetText(GetTimeLeftAsString(timeLeft));
    if (label) label->SetActive(false);
    if (icon) {
        icon->GetTransform().localScale = GameConfig::VECTOR3_NEAR_ZERO;
        icon->SetActive(true);
    }
    StartIconTimeAlternation();
    if (timeLeft <= 0) {
        BecomeReady();
        co_return;
    }
    for (;;) {
        co_await engine::WaitRealSeconds(1.0f);
        --timeLeft;
        if (timeLeft <= 0) {
            BecomeReady();
            co_return;
        }
        if (button) button->interactable = false;
        if (timerLabel) timerLabel->SetText(GetTimeLeftAsString(timeLeft));
    }
}

void TimerButton::BecomeReady() {
    timerActive = false;
    if (button) button->interactable = true;
    if (isGiftTimer && timerLabel) timerLabel->SetText(LocalizationManager::Get("OPEN"));
    ShowReadyAnimation();
}

void TimerButton::StartIconTimeAlternation() {
    // A repeating call every cycle, the first at once; it belongs to this
    // component's object so that ClearTweens ends it.
    ShowTimeInTurn();
    engine::Tween::DelayedCall(kCycleSeconds, {}, &Object())
        .SetLoops(-1)
        .SetRealTime()
        .SetOnLoop([this] { ShowTimeInTurn(); });
}

void TimerButton::ShowTimeInTurn() {
    if (!icon || !label) return;
    PopInHoldOut(*icon);
}

// Grows from near zero, holds, shrinks away, then hands over to the other
// part. The calls keep to two pointers so that the tweens store them
// without a heap allocation in the middle of a run.
void TimerButton::PopInHoldOut(engine::SceneObject& object) {
    object.GetTransform().localScale = GameConfig::VECTOR3_NEAR_ZERO;
    object.SetActive(true);
    engine::Tween::Scale(object, GameConfig::VECTOR3_ONE, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetRealTime()
        .SetOnComplete([this, &object] {
            engine::Tween::Scale(object, GameConfig::VECTOR3_NEAR_ZERO, kPopSeconds)
                .SetEase(engine::Ease::InBack)
                .SetDelay(kShownSeconds)
                .SetRealTime()
                .SetOnComplete([this, &object] { AfterPopOut(object); });
        });
}

void TimerButton::AfterPopOut(engine::SceneObject& object) {
    object.SetActive(false);
    if (&object == label) {
        // The turn ends on the icon, waiting small for the next cycle.
        if (!icon) return;
        icon->GetTransform().localScale = GameConfig::VECTOR3_NEAR_ZERO;
        icon->SetActive(true);
    } else if (label) {
        PopInHoldOut(*label);
    }
}

void TimerButton::ShowReadyAnimation() {
    if (!button) return;
    engine::SceneObject& target = button->Object();
    auto pulse = [&target] {
        target.GetTransform().localScale = GameConfig::VECTOR3_ONE;
        engine::Tween::Scale(target, kPulseScale, kPopSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(kPulseDelaySeconds)
            .SetRealTime()
            .SetPingPong(1);
    };
    pulse();
    engine::Tween::DelayedCall(kCycleSeconds, {}, &Object()).SetLoops(-1).SetRealTime().SetOnLoop(pulse);
}

void TimerButton::ClearTweens() {
    StopAndHide(icon);
    StopAndHide(label);
    engine::Tween::Cancel(Object());
    if (button) {
        engine::Tween::Cancel(button->Object());
        button->GetTransform().localScale = GameConfig::VECTOR3_ONE;
    }
}

void TimerButton::UpdateLanguage() {
    if (timeLeft <= 0 && isGiftTimer && timerLabel) timerLabel->SetText(LocalizationManager::Get("OPEN"));
}
