#pragma once
// What a widget that reacts to the pointer implements. The event system
// finds the graphic under the pointer and hands the press to the nearest
// object above it (itself included) that takes presses, and a drag to the
// nearest that takes drags: a button inside a scroll area gets taps, the
// scroll area gets drags. Positions are given in screen pixels and in the
// receiving canvas's units.
#include "platform/core/Math.h"

namespace engine::ui {

class Canvas;

struct PointerEventData {
    int pointerId = 0;
    Vector2 screenPosition{0.0f};
    Vector2 pressScreenPosition{0.0f};
    Canvas* canvas = nullptr;
    Vector2 canvasPosition{0.0f};
    Vector2 pressCanvasPosition{0.0f};
};

class PointerHandler {
public:
    PointerHandler();
    virtual ~PointerHandler();
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;

    virtual bool TakesPresses() const { return false; }
    virtual bool TakesDrags() const { return false; }
    // False while the handler's component is off: events then go past it.
    virtual bool ReceivesEvents() const = 0;

    virtual void OnPointerDown(const PointerEventData&) {}
    // inside: whether the pointer is over the handler while still held.
    virtual void OnPointerHover(bool /*inside*/) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // A drag has started elsewhere: a held press is no longer a tap.
    virtual void OnPressCancelled() {}

    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // Whether a handler seen earlier still exists; objects can be destroyed
    // while a finger is on them.
    static bool IsAlive(const PointerHandler* handler);
};

}  // namespace engine::ui
