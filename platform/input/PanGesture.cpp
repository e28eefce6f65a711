/*
 * Follows pointer 0 through Input's OnPointer event and keeps the start and latest position of a
 * drag, tracking the finger even while disabled so that a drag can begin with the first move after
 * enabling.
 */
#include "platform/input/PanGesture.h"

namespace engine {

PanGesture::PanGesture() {
    Input::Get().OnPointer.Attach(this, [this](const PointerEvent& e) { OnPointer(e); });
}

PanGesture::~PanGesture() {
    // Input can be destroyed before the gesture, and Get would then assert.
    if (Input::Exists()) Input::Get().OnPointer.Detach(this);
}

void PanGesture::SetEnabled(bool value) {
    enabled = value;
    if (!enabled) Reset();
}

void PanGesture::Reset() {
    panning = false;
    restartOnMove = fingerDown;
    start = current;
}

void PanGesture::OnPointer(const PointerEvent& e) {
    if (e.pointerId != 0) return;
    switch (e.type) {
        case PointerEvent::Type::Down:
            fingerDown = true;
            if (!enabled) return;
            panning = true;
            restartOnMove = false;
            start = current = e.position;
            break;
        case PointerEvent::Type::Move:
            if (!fingerDown) return;
            if (!enabled) {
                current = e.position;
                return;
            }
            if (restartOnMove || !panning) {
                panning = true;
                restartOnMove = false;
                // After a Reset at x 180, a move to 190 sets start and current to 190, so the new
                // drag begins with distance 0, not 10.
                start = e.position;
            }
            current = e.position;
            break;
        case PointerEvent::Type::Up:
            fingerDown = false;
            panning = false;
            current = e.position;
            break;
    }
}

}  // namespace engine
