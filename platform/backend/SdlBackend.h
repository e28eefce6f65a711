#pragma once
// The loop with a window: each frame pumps SDL's events into the engine,
// runs the engine on real time, shows the picture, and, when the display
// does not pace it, sleeps up to the target frame rate.
#include <SDL.h>

#include <cstdint>

#include "platform/backend/Backend.h"
#include "platform/backend/SdlEventMapper.h"
#include "platform/backend/Window.h"
#include "platform/core/Engine.h"

namespace engine {

class SdlBackend : public Backend {
public:
    // Used when Application::TargetFrameRate() asks for none.
    static constexpr int defaultFrameRate = 60;

    // SDL's video or events subsystem must be up; the window outlives this.
    SdlBackend(Engine& engine, Window& window);

    bool RunFrame() override;

private:
    // False when the platform closes the app.
    bool PumpEvents();
    double TakeFrameSeconds();
    void PaceFrame(uint64_t frameStart);

    Engine& engine;
    Window& window;
    SdlEventMapper mapper;
    const double counterFrequency;
    uint64_t previousCounter = 0;
};

}  // namespace engine
