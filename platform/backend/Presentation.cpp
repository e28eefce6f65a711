/*
 * Chooses the renderer and loop for a run from the options and from whether a window could be
 * opened. With a window the renderer draws, and without one it only culls. The real-time loop
 * needs both a window and a run that isn't headless; otherwise frames have a fixed step. The
 * window comes first because the drawing renderer needs its GL context.
 */
#include "platform/backend/Presentation.h"

#include <stdexcept>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/backend/SdlWindow.h"
#include "platform/core/Application.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/Screenshot.h"

namespace engine {

std::unique_ptr<Presentation> Presentation::Start(Engine& engine, const PresentationOptions& options,
                                                   std::string& error, std::string& notice) {
    std::unique_ptr<Presentation> p(new Presentation());
    const bool wantsWindow = !options.headless || options.pictures;
    if (wantsWindow) {
        WindowOptions windowOptions;
        windowOptions.offscreen = options.headless;
        std::string windowError;
        p->window = SdlWindow::Open(windowOptions, windowError);
        // Only a run that asked for pictures fails here; a plain windowed one carries on with a
        // notice, the culling renderer and the headless loop.
        if (!p->window && options.pictures) {
            error = "cannot draw frames: " + windowError;
            return nullptr;
        }
        if (!p->window) notice = windowError + "; running headless";
        else if (p->window->FellBack()) notice = "no display; the game runs in an offscreen window";
    }
    if (p->window) {
        const WindowSize size = p->window->Size();
        Application::SetScreenSize(size.width, size.height);
        SdlWindow* window = p->window.get();
        // The handler borrows a raw window pointer, so the destructor must withdraw it before the
        // window goes. The size is read back because the window may not get exactly what was
        // asked.
        Application::SetScreenSizeRequestHandler([window](int width, int height) {
            if (!window->Resize(width, height)) return;
            const WindowSize now = window->Size();
            Application::SetScreenSize(now.width, now.height);
        });
        ProgramCache::UseFolder(options.programCacheFolder);
        try {
            p->renderer = std::make_unique<Renderer>(engine, Renderer::Mode::Draw);
            p->renderer->SetMultisampling(options.samples);
        } catch (const std::runtime_error& e) {
            error = std::string("the renderer does not start: ") + e.what();
            // Dropping p runs the destructor, which also clears the handler set above.
            return nullptr;
        }
    } else {
        p->renderer = std::make_unique<Renderer>(engine, Renderer::Mode::CullOnly);
    }
    // Headless with pictures has a window but still takes the fixed step.
    if (options.headless || !p->window)
        p->loop = std::make_unique<HeadlessBackend>(engine);
    else
        p->loop = std::make_unique<SdlBackend>(engine, *p->window);
    return p;
}

// Here, where SdlWindow is complete; the members' order does the rest.
Presentation::~Presentation() { Application::SetScreenSizeRequestHandler({}); }

bool Presentation::SaveScreenshot(const std::string& path, std::string& error) {
    return engine::SaveScreenshot(*renderer, path, error);
}

}  // namespace engine
