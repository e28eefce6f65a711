/*
 * Keeps an on/off value and its graphic in step: clicks and code both go through SetIsOn, which
 * updates the graphic before listeners are told.
 */
#include "platform/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value, bool notify) {
    if (value == isOn) {
        ShowGraphic();
        return;
    }
    isOn = value;
    ShowGraphic();
    if (notify) onValueChanged.Raise(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
    if (graphic && graphic->ActiveSelf() != isOn) graphic->SetActive(isOn);
}

}  // namespace engine::ui
