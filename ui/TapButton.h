#pragma once
// An animated hint to tap: a pointing finger and a tapping finger, swapped
// every 0.75 seconds while the hint is on screen.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine::ui {
class Text;
}

class TapButton : public engine::Component {
public:
    static constexpr const char* ICON_FINGER = "i";
    static constexpr float ICON_FINGER_SIZE = 200.0f;
    static constexpr const char* ICON_FINGER_TAP = "j";
    static constexpr float ICON_FINGER_TAP_SIZE = 190.0f;
    static constexpr float SWAP_SECONDS = 0.75f;

    // Scene reference: the label in the icon font.
    engine::ui::Text* tapIconLabel = nullptr;

    engine::RoutineHandle tapRoutine;
    bool timerActive = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowGlyph(bool tapping);
    engine::Routine Tap();
};
