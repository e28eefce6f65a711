#pragma once
// Turns SDL's events into the engine's: mouse and fingers into pointer
// events in screen pixels (origin top-left), Escape and the Android back key
// into the back key, trips to the background into pauses, resizes into the
// screen size. Keeps which finger is which pointer.
#include <SDL.h>

#include <array>

#include "platform/backend/Window.h"

namespace engine {

class SdlEventMapper {
public:
    enum class Result { Handled, Ignored, Quit };

    explicit SdlEventMapper(const Window& window) : window(window) {}

    Result Map(const SDL_Event& event);

private:
    static constexpr int maxFingers = 10;

    Result MapWindowEvent(const SDL_WindowEvent& event);
    Result MapMouseButton(const SDL_MouseButtonEvent& event);
    Result MapMouseMotion(const SDL_MouseMotionEvent& event);
    Result MapFinger(const SDL_TouchFingerEvent& event);
    Result MapKey(const SDL_KeyboardEvent& event);

    // Window coordinates to pixels, for high-density displays.
    float PixelsPerPoint(bool horizontal) const;
    int FingerSlot(SDL_FingerID finger, bool allocate);

    const Window& window;
    bool mouseHeld = false;
    std::array<SDL_FingerID, maxFingers> fingers{};
    std::array<bool, maxFingers> fingerUsed{};
};

}  // namespace engine
