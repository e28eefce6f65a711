#pragma once
// A single-finger pan: where the drag started and where the finger is now,
// in screen pixels. Only the first finger counts; a second finger is ignored.
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace engine {

class PanGesture {
public:
    PanGesture();
    ~PanGesture();
    PanGesture(const PanGesture&) = delete;
    PanGesture& operator=(const PanGesture&) = delete;

    void SetEnabled(bool value);
    bool Enabled() const { return enabled; }
    // Forgets the current drag; a finger still down starts a new one at its
    // current position with its next move.
    void Reset();

    bool FingerDown() const { return fingerDown; }
    bool Panning() const { return panning; }
    float StartX() const { return start.x; }
    float CurrentX() const { return current.x; }
    Vector2 Start() const { return start; }
    Vector2 Current() const { return current; }

private:
    void OnPointer(const PointerEvent& e);

    bool enabled = true;
    bool fingerDown = false;
    bool panning = false;
    bool restartOnMove = false;
    Vector2 start{0.0f}, current{0.0f};
};

}  // namespace engine
