#pragma once
// Pointer and key input. Mouse and touch arrive as the same pointer events,
// in screen pixels with the origin at the top-left corner, y downwards.
// Backends and the scripted driver push events; during BeginFrame of every
// frame the queued events are applied in order and handed to the listeners
// (the UI dispatch, the pan gesture), so game code sees them once per frame.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace engine {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int pointerId = 0;  // 0 is the mouse or the first finger
    Vector2 position{0.0f};
};

enum class Key { Back };  // Escape on the desktop, the back key on Android

class Input : public EngineSystem {
public:
    Input();
    ~Input() override;
    static Input& Get();
    static bool Exists();

    // From the backends and the driver; applied at the next BeginFrame.
    void PushPointer(const PointerEvent& event);
    void PushKeyDown(Key key);
    void PushKeyUp(Key key);

    // State of this frame.
    bool IsPointerDown() const { return pointerDown; }
    Vector2 PointerPosition() const { return pointerPosition; }
    bool KeyUpThisFrame(Key key) const;
    bool KeyDownThisFrame(Key key) const;

    // Raised for every pointer event as it is applied, in order. The UI
    // dispatch attaches first; whoever attaches later sees events after it.
    Event<const PointerEvent&> OnPointer;

    void BeginFrame() override;

private:
    struct Queued {
        enum class Kind { Pointer, KeyDown, KeyUp } kind;
        PointerEvent pointer;
        Key key;
    };
    std::vector<Queued> queue, applying;
    bool pointerDown = false;
    Vector2 pointerPosition{0.0f};
    bool backUp = false, backDown = false;
};

}  // namespace engine
