#pragma once
// The base of buttons and toggles: can be made not interactable, and
// shows its state by tinting its target graphic (normal, pressed while the
// finger is on it, disabled). A canvas group above it that is not
// interactable makes it not interactable too.
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace engine::ui {

class Selectable : public Component, public PointerHandler {
public:
    struct ColorBlock {
        Color normal{1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    // Active, enabled, interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed && hovering; }

    bool TakesPresses() const override { return true; }
    bool ReceivesEvents() const override { return IsActiveAndEnabled(); }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerHover(bool inside) override { hovering = inside; }
    void OnPointerUp(const PointerEventData& event) override;
    void OnPressCancelled() override { pressed = false; }

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool pressed = false, hovering = false;
};

}  // namespace engine::ui
