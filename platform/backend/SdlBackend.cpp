#include "platform/backend/SdlBackend.h"

#include "platform/backend/QuitSignals.h"
#include "platform/core/Application.h"

namespace engine {

namespace {

double FrameIntervalSeconds() {
    const int fps = Application::TargetFrameRate();
    return 1.0 / (fps > 0 ? fps : SdlBackend::defaultFrameRate);
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine, Window& window)
    : engine(engine),
      window(window),
      mapper(window),
      counterFrequency(static_cast<double>(SDL_GetPerformanceFrequency())) {
    const WindowSize size = window.Size();
    if (size.width > 0 && size.height > 0) Application::SetScreenSize(size.width, size.height);
}

bool SdlBackend::RunFrame() {
    if (Ended()) return false;
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    if (!PumpEvents() || Application::QuitRequested() || QuitSignals::Received()) {
        EndLoop();
        return false;
    }
    CallFrameHook();
    if (Application::IsPaused()) {
        // Suspended: the time away is not game time, so the first frame
        // back counts one interval, as the very first frame does.
        previousCounter = 0;
    } else {
        engine.Step(TakeFrameSeconds());
        window.Present();
    }
    FinishFrame();
    PaceFrame(frameStart);
    return true;
}

bool SdlBackend::PumpEvents() {
    SDL_Event event;
    bool keepRunning = true;
    while (SDL_PollEvent(&event)) {
        window.PumpSdl(event);
        if (mapper.Map(event) == SdlEventMapper::Result::Quit) keepRunning = false;
    }
    return keepRunning;
}

// Real time since the previous frame; the first frame counts as one interval.
double SdlBackend::TakeFrameSeconds() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        previousCounter == 0 ? FrameIntervalSeconds() : static_cast<double>(now - previousCounter) / counterFrequency;
    previousCounter = now;
    return seconds;
}

// With vsync the swap already waits for the display, except while the window
// is minimised or in the background, where it may return at once.
// A browser calls every frame itself, one an animation frame, and a wait
// here would only hold up the page.
void SdlBackend::PaceFrame(uint64_t frameStart) {
#ifdef __EMSCRIPTEN__
    return;
#endif
    if (window.HasVsync() && !Application::IsPaused()) return;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / counterFrequency;
    const double remaining = FrameIntervalSeconds() - elapsed;
    if (remaining > 0.001) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

}  // namespace engine
