/*
 * Translates one SDL event at a time into calls on Application and Input, and tells the caller
 * whether it was used, ignored or asks to quit. Mouse and touch end in the same pointer events, in
 * drawable pixels, with the left button sharing id 0 with the first finger slot. The mapper
 * remembers between events whether the mouse is held and which finger owns which slot, so moves
 * and releases without a matching press are dropped.
 */
#include "platform/backend/SdlEventMapper.h"

#include "platform/core/Application.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

void Push(PointerEvent::Type type, int pointerId, float x, float y) {
    // Without an Input the event is lost, yet the callers still update their held state and report
    // it as handled.
    if (!Input::Exists()) return;
    Input::Get().PushPointer(PointerEvent{type, pointerId, Vector2(x, y)});
}

bool IsBackKey(const SDL_Keysym& key) {
    return key.scancode == SDL_SCANCODE_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK ||
           key.sym == SDLK_AC_BACK;
}

}  // namespace

SdlEventMapper::Result SdlEventMapper::Map(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        // Quit is only reported; SdlBackend drains the remaining events before it ends the loop.
        case SDL_APP_TERMINATING: return Result::Quit;
        case SDL_APP_WILLENTERBACKGROUND: Application::NotifyPause(true); return Result::Handled;
        case SDL_APP_DIDENTERFOREGROUND: Application::NotifyPause(false); return Result::Handled;
        case SDL_WINDOWEVENT: return MapWindowEvent(event.window);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return MapMouseButton(event.button);
        case SDL_MOUSEMOTION: return MapMouseMotion(event.motion);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return MapFinger(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return MapKey(event.key);
        default: return Result::Ignored;
    }
}

SdlEventMapper::Result SdlEventMapper::MapWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
#ifndef __EMSCRIPTEN__
        // In a browser the page's visibility is the app's background (see
        // WebPage): a page that lost the keyboard focus is still in sight.
        case SDL_WINDOWEVENT_MINIMIZED:
        // One trip away can bring both events, so the same pause value may be notified twice in a
        // row.
        case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyPause(true); return Result::Handled;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyPause(false); return Result::Handled;
#endif
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The event gives window points, which are scaled to pixels; adding 0.5 before the
            // cast rounds to nearest, so 801 points at 1.5 give 1201.5 and become 1202.
            Application::SetScreenSize(static_cast<int>(event.data1 * PixelsPerPoint(true) + 0.5f),
                                       static_cast<int>(event.data2 * PixelsPerPoint(false) + 0.5f));
            return Result::Handled;
        case SDL_WINDOWEVENT_CLOSE: return Result::Quit;
        default: return Result::Ignored;
    }
}

SdlEventMapper::Result SdlEventMapper::MapMouseButton(const SDL_MouseButtonEvent& event) {
    // SDL also reports every touch as a mouse click; the finger events count.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return Result::Ignored;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // Lets through only real changes, so each Down pushed is followed by an Up before the next
    // Down, and a release whose press was never seen is dropped.
    if (down == mouseHeld) return Result::Ignored;
    mouseHeld = down;
    Push(down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0, event.x * PixelsPerPoint(true),
         event.y * PixelsPerPoint(false));
    return Result::Handled;
}

SdlEventMapper::Result SdlEventMapper::MapMouseMotion(const SDL_MouseMotionEvent& event) {
    // A phone has no hover: the mouse moves the pointer only while pressed.
    if (event.which == SDL_TOUCH_MOUSEID || !mouseHeld) return Result::Ignored;
    Push(PointerEvent::Type::Move, 0, event.x * PixelsPerPoint(true), event.y * PixelsPerPoint(false));
    return Result::Handled;
}

SdlEventMapper::Result SdlEventMapper::MapFinger(const SDL_TouchFingerEvent& event) {
    // SDL can also report the mouse as a touch; the mouse events already cover it.
    if (event.touchId == SDL_MOUSE_TOUCHID) return Result::Ignored;
    // Only a press may claim a slot, so a move or lift of an unknown finger yields -1 and is
    // ignored.
    const int slot = FingerSlot(event.fingerId, event.type == SDL_FINGERDOWN);
    if (slot < 0) return Result::Ignored;
    // Finger positions are fractions of the window.
    const WindowSize size = window.Size();
    const float x = event.x * static_cast<float>(size.width);
    const float y = event.y * static_cast<float>(size.height);
    PointerEvent::Type type = PointerEvent::Type::Move;
    if (event.type == SDL_FINGERDOWN) type = PointerEvent::Type::Down;
    if (event.type == SDL_FINGERUP) {
        type = PointerEvent::Type::Up;
        // Frees the slot for the next finger; the local slot number still labels the Up pushed
        // below.
        fingerUsed[static_cast<size_t>(slot)] = false;
    }
    Push(type, slot, x, y);
    return Result::Handled;
}

SdlEventMapper::Result SdlEventMapper::MapKey(const SDL_KeyboardEvent& event) {
    // Auto-repeat is dropped, so holding the key gives a single key down.
    if (!IsBackKey(event.keysym) || event.repeat) return Result::Ignored;
    if (Input::Exists()) {
        if (event.type == SDL_KEYDOWN)
            Input::Get().PushKeyDown(Key::Back);
        else
            Input::Get().PushKeyUp(Key::Back);
    }
    return Result::Handled;
}

float SdlEventMapper::PixelsPerPoint(bool horizontal) const {
    // The ratio is taken per axis: 1600 pixels across 800 points gives 2, so a click at 100 lands
    // on pixel 200. A window without extent counts as 1 to avoid dividing by zero.
    const WindowSize pixels = window.Size();
    const WindowSize points = window.PointSize();
    const int p = horizontal ? points.width : points.height;
    if (p <= 0) return 1.0f;
    return static_cast<float>(horizontal ? pixels.width : pixels.height) / static_cast<float>(p);
}

// The first finger down is pointer 0, the next free number for the others;
// a finger keeps its number until it is lifted.
int SdlEventMapper::FingerSlot(SDL_FingerID finger, bool allocate) {
    // Freed entries keep their old finger id, so the used flag must be checked too. Searching here
    // first also means a repeated press keeps its slot.
    for (size_t i = 0; i < fingers.size(); ++i)
        if (fingerUsed[i] && fingers[i] == finger) return static_cast<int>(i);
    if (!allocate) return -1;
    // Takes the lowest free slot: with fingers in 0 and 1, lifting the first and pressing a third
    // gives the newcomer 0, while the second stays 1.
    for (size_t i = 0; i < fingers.size(); ++i)
        if (!fingerUsed[i]) {
            fingerUsed[i] = true;
            fingers[i] = finger;
            return static_cast<int>(i);
        }
    // All maxFingers slots are taken; the extra finger is ignored until it is pressed again with a
    // slot free.
    return -1;
}

}  // namespace engine
