/*
 * Runs an endless routine that swaps the glyph. The routine sets timerActive, which keeps OnEnable
 * from starting a second one; OnDisable stops it and goes back to the plain finger.
 */
#include "ui/TapButton.h"

#include "platform/ui/Text.h"

void TapButton::OnEnable() {
    if (timerActive) return;
    ShowGlyph(false);
    tapRoutine = StartRoutine(Tap(), "tap hint");
}

void TapButton::OnDisable() {
    if (!timerActive) return;
    StopRoutine(tapRoutine);
    tapRoutine = {};
    ShowGlyph(false);
    timerActive = false;
}

void TapButton::ShowGlyph(bool tapping) {
    if (!tapIconLabel) return;
    tapIconLabel->SetText(tapping ? ICON_FINGER_TAP : ICON_FINGER);
    tapIconLabel->SetFontSize(tapping ? ICON_FINGER_TAP_SIZE : ICON_FINGER_SIZE);
}

engine::Routine TapButton::Tap() {
    timerActive = true;
    // OnEnable already showed the plain finger, so the first swap, one wait later, shows the
    // tapping one.
    for (bool tapping = true;; tapping = !tapping) {
        co_await engine::WaitRealSeconds(SWAP_SECONDS);
        ShowGlyph(tapping);
    }
}
