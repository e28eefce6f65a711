#pragma once
// Hands the platform's pointer events (platform/input) to the UI of its
// scene: a press goes to the topmost widget under the finger, a move past
// dragThresholdPixels turns it into a drag of the nearest scroll area, and
// a release on the same widget is a click. One finger at a time per
// pointer id. Switching the component off (the loading screen does when
// the game moves on) ends every press and drag at once and ignores the
// pointer from then on. It serves the canvases of its own scene and of the
// objects kept across scene changes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerHandler.h"

namespace engine::ui {

class Canvas;

class EventSystem : public Component {
public:
    float dragThresholdPixels = 10.0f;

    // Whether the pointer's current press started on a widget (so gameplay
    // may leave it alone). False when the pointer is up.
    static bool PointerIsOnUi(int pointerId);
    // The event system of this scene that is switched on, or nullptr.
    static EventSystem* Current();

    // Applies one pointer event; Input calls this through OnPointer.
    void Handle(const PointerEvent& event);
    // Whether this event system serves the canvas.
    bool Serves(const Canvas& canvas) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Press {
        int pointerId = 0;
        bool onUi = false;
        PointerHandler* press = nullptr;
        PointerHandler* drag = nullptr;
        bool dragging = false;
        bool eligibleForClick = false;
        PointerEventData data;
    };

    Press* Find(int pointerId);
    void Down(const PointerEvent& event);
    void Move(Press& press, Vector2 position);
    void Up(Press& press, Vector2 position);
    void Cancel(Press& press);
    void FillPosition(PointerEventData& data, Vector2 screen) const;

    std::vector<Press> presses;
    bool attached = false;
};

}  // namespace engine::ui
