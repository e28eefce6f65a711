#include "platform/backend/SdlWindow.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <GLES3/gl3.h>

#include <cstring>

namespace engine {

namespace {

// Mesa's driver and its dispatch tables are unloaded when the last GL
// display closes, which leaves their per-process tables unreachable: the
// leak checker of the sanitizer build then reports them at exit. Keeping
// whatever GL driver was loaded in memory until the process ends (as a
// single-window game does anyway) costs nothing and keeps the checker quiet
// about memory that is not ours.
void KeepGlDriverLoaded() {
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            static const char* const kDriverParts[] = {"_dri.so", "libEGL_mesa", "libglapi", "libgallium"};
            for (const char* part : kDriverParts)
                if (std::strstr(name, part)) {
                    // NOLOAD: only marks a library that is already there.
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            return 0;
        },
        nullptr);
#endif
}

void UseOffscreenDriver() {
    // Stronger than the SDL_VIDEODRIVER variable, which may name the very
    // driver that just failed.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
}

void AskForGlEs3() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// On a desktop without X11 or Wayland there is nothing to probe: asking
// SDL's display drivers only costs start-up time and prints their complaints.
bool NoDisplayToTry() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    return (!named || !*named) && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

}  // namespace

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// The leak checker of GCC 12 crashes while scanning the dynamic TLS blocks
// that Mesa's driver threads leave behind at exit ("Tracer caught signal
// 11" in ScanRangeForPointers). Not tracking dynamic TLS avoids that; our
// own code keeps nothing there. Here because every binary that opens a GL
// window links this file; options given in ASAN_OPTIONS still win.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> w = OpenOnSomeDriver(options, error);
    // The choice holds for this window only; a later one tries the display again.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return w;
}

std::unique_ptr<SdlWindow> SdlWindow::OpenOnSomeDriver(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (!options.offscreen && NoDisplayToTry()) {
        UseOffscreenDriver();
        if (!w->TryOpen(options, error)) return nullptr;
        w->fellBack = true;
        return w;
    }
    if (options.offscreen) UseOffscreenDriver();
    if (w->TryOpen(options, error)) return w;
    if (options.offscreen) return nullptr;
    const std::string displayError = error;
    UseOffscreenDriver();
    if (!w->TryOpen(options, error)) {
        error = "no window: " + displayError + "; offscreen: " + error;
        return nullptr;
    }
    w->fellBack = true;
    return w;
}

bool SdlWindow::TryOpen(const WindowOptions& options, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video does not start: ") + SDL_GetError();
        return false;
    }
    videoUp = true;
    driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    AskForGlEs3();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (driver == "offscreen") flags |= SDL_WINDOW_HIDDEN;
    windowFlags = flags;
    title = options.title;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) {
        error = "cannot open a " + driver + " window: " + SDL_GetError();
        Close();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        error = "no OpenGL ES 3.0 context on " + driver + ": " + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    KeepGlDriverLoaded();
    // The offscreen driver accepts any swap interval but has no display to
    // wait for, so the loop keeps its own pace there.
    vsync = options.vsync && driver != "offscreen" && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

void SdlWindow::Close() {
    if (lastFrameDrawn) glDeleteSync(static_cast<GLsync>(lastFrameDrawn));
    lastFrameDrawn = nullptr;
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    context = nullptr;
    window = nullptr;
    videoUp = false;
}

SdlWindow::~SdlWindow() { Close(); }

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window);
    // The offscreen driver's swap waits for nothing, and a software
    // renderer on a busy machine falls behind: unwaited, frames queue up
    // (each holding its binned triangles) for as long as it lasts.
    if (lastFrameDrawn) {
        const GLsync previous = static_cast<GLsync>(lastFrameDrawn);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestFrameWaitNs);
        glDeleteSync(previous);
    }
    lastFrameDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool SdlWindow::Resize(int width, int height) {
    if (!window || width <= 0 || height <= 0) return false;
    if (!Offscreen()) {
        SDL_SetWindowSize(window, width, height);
        return true;
    }
    SDL_Window* fresh =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
    if (!fresh) return false;
    if (SDL_GL_MakeCurrent(fresh, context) != 0) {
        SDL_DestroyWindow(fresh);
        SDL_GL_MakeCurrent(window, context);
        return false;
    }
    SDL_DestroyWindow(window);
    window = fresh;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

WindowSize SdlWindow::Size() const {
    WindowSize size;
    SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    return size;
}

WindowSize SdlWindow::PointSize() const {
    WindowSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

}  // namespace engine
