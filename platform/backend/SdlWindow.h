#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context, portrait 540 x 960
// by default, resizable, with vsync when the display offers it. With no
// display (a server, CI) or when asked, it opens on SDL's offscreen video
// driver instead: the same GL drawing, into a surface nobody sees.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/Window.h"

namespace engine {

struct WindowOptions {
    std::string title = "Velmora";
    int width = 540, height = 960;  // in window coordinates
    bool resizable = true;
    bool vsync = true;
    bool offscreen = false;  // skip the display, draw offscreen from the start
};

class SdlWindow : public Window {
public:
    // Brings up SDL's video, the window and its current GL context; empty
    // with error set when neither a display nor the offscreen driver works.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the frame drawn since the last call. With a renderer that draws
    // behind the game's back (a software one, or a display without vsync)
    // it then waits for the frame before it to be drawn: at most one frame
    // is queued, and the memory of the queued ones stays bounded when the
    // drawing falls behind.
    void Present() override;
    // Resizes the window (window coordinates). The offscreen driver keeps
    // its drawing surface at the size it was made with, so there the window
    // is made anew at the new size and the GL context moves over to it:
    // everything GL holds stays. False when that fails (the old size stays).
    bool Resize(int width, int height);
    WindowSize Size() const override;
    WindowSize PointSize() const override;
    bool HasVsync() const override { return vsync; }

    // SDL's name of the video driver in use ("x11", "wayland", "offscreen").
    const std::string& VideoDriver() const { return driver; }
    bool Offscreen() const { return driver == "offscreen"; }
    // True when a window was asked for but there was no display to show it
    // on, so the offscreen driver was taken instead.
    bool FellBack() const { return fellBack; }

private:
    // A frame that is not drawn by then is let go: a stuck driver must not
    // stop the game.
    static constexpr uint64_t kLongestFrameWaitNs = 250'000'000;

    SdlWindow() = default;
    static std::unique_ptr<SdlWindow> OpenOnSomeDriver(const WindowOptions& options, std::string& error);
    // One attempt with the video driver SDL picks now.
    bool TryOpen(const WindowOptions& options, std::string& error);
    void Close();

    SDL_Window* window = nullptr;
    Uint32 windowFlags = 0;
    std::string title;
    SDL_GLContext context = nullptr;
    void* lastFrameDrawn = nullptr;  // a GLsync: signalled when the last presented frame is drawn
    bool videoUp = false;
    bool vsync = false;
    bool fellBack = false;
    std::string driver;
};

}  // namespace engine
