/*
 * Collects pointer and key events and applies them together at the start of a frame. The Push
 * methods only fill the queue; BeginFrame updates the state and raises OnPointer. The constructor
 * records the single instance that Get returns.
 */
#include "platform/input/Input.h"

#include <cassert>

namespace engine {

namespace {
Input* current = nullptr;
}

Input::Input() {
    assert(!current);
    current = this;
    queue.reserve(64);
    applying.reserve(64);
    Engine::Get().AddSystem(this);
}

Input::~Input() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    current = nullptr;
}

Input& Input::Get() {
    assert(current && "no input system");
    return *current;
}

bool Input::Exists() { return current != nullptr; }

void Input::PushPointer(const PointerEvent& event) { queue.push_back({Queued::Kind::Pointer, event, Key::Back}); }
void Input::PushKeyDown(Key key) { queue.push_back({Queued::Kind::KeyDown, {}, key}); }
void Input::PushKeyUp(Key key) { queue.push_back({Queued::Kind::KeyUp, {}, key}); }

bool Input::KeyUpThisFrame(Key key) const { return key == Key::Back && backUp; }
bool Input::KeyDownThisFrame(Key key) const { return key == Key::Back && backDown; }

void Input::BeginFrame() {
    // Key flags last one frame; a press and release that arrive together leave both set.
    backUp = backDown = false;
    // Events pushed by a listener land in the other vector and wait for the next frame, so the
    // vector being looped over does not change.
    applying.swap(queue);
    for (const Queued& q : applying) {
        switch (q.kind) {
            case Queued::Kind::Pointer:
                if (q.pointer.pointerId == 0) {
                    // Updated before the raise, so listeners already see the new state.
                    pointerPosition = q.pointer.position;
                    if (q.pointer.type == PointerEvent::Type::Down) pointerDown = true;
                    if (q.pointer.type == PointerEvent::Type::Up) pointerDown = false;
                }
                OnPointer.Raise(q.pointer);
                break;
            case Queued::Kind::KeyDown: backDown = true; break;
            case Queued::Kind::KeyUp: backUp = true; break;
        }
    }
    applying.clear();
}

}  // namespace engine
