/*
 * Tracks whether a control is held and tints its target graphic to match. The pointer events only
 * set two flags, pressed and hovering; LateUpdate turns them and IsInteractable into a colour.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The climb starts at the control's own object, and a group that is switched off forbids
    // nothing.
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        if (const auto* group = o->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->interactable)
            return false;
    return true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = hovering = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed = hovering = false; }

void Selectable::OnDisable() {
    // A press that never gets its pointer-up must not still show when the control is switched on
    // again.
    pressed = hovering = false;
    if (targetGraphic) targetGraphic->stateTint = colors.normal;
}

void Selectable::LateUpdate() {
    // Interactable can change from anywhere (timers, menus), so the look is
    // worked out every frame rather than on each change.
    if (!targetGraphic) return;
    // Disabled outranks pressed. Sliding off clears only hovering, so sliding back shows the press
    // again, whereas a cancelled press stays cleared.
    targetGraphic->stateTint = !IsInteractable() ? colors.disabled : IsPressed() ? colors.pressed : colors.normal;
}

}  // namespace engine::ui
