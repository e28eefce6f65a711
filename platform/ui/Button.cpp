/*
 * Sends pointer clicks and direct calls through one interactable check.
 */
#include "platform/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine::ui
