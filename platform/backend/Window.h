#pragma once
// What the windowed loop needs of the window it draws into. The render
// module's window is adapted to this; tests use a window of their own.
#include <SDL.h>

namespace engine {

struct WindowSize {
    int width = 0, height = 0;
};

class Window {
public:
    virtual ~Window() = default;

    // Every SDL event of the frame passes here first, so that the window can
    // follow its own size changes.
    virtual void PumpSdl(const SDL_Event& /*event*/) {}
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Size of the drawable surface in pixels; the game's screen size.
    virtual WindowSize Size() const = 0;
    // Size in SDL's window coordinates, in which mouse events arrive; smaller
    // than Size() on a high-density display.
    virtual WindowSize PointSize() const { return Size(); }
    // True when Present waits for the display, so the loop need not pace itself.
    virtual bool HasVsync() const { return false; }
};

}  // namespace engine
