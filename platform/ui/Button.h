#pragma once
// A button: a tap that starts and ends on it raises onClick, if it is
// interactable. A tap that turns into a drag (scrolling the list it sits
// in) is not a click.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& event) override;
    // Clicks the button as a tap would, if it is interactable.
    void Click();
};

}  // namespace engine::ui
