#pragma once
// An on/off switch: a click flips isOn, shows or hides its graphic (a tick
// or a knob) and raises onValueChanged with the new value.
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
public:
    // Shown while on; may be null.
    SceneObject* graphic = nullptr;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Sets the value; raises onValueChanged only if it changed and notify is set.
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn = false;
};

}  // namespace engine::ui
