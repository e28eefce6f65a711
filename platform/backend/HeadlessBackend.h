#pragma once
// The loop without a window: every frame is exactly 1/60 s, so that a run
// depends only on the engine's seed and on the input pushed by the frame
// hook. Used by the scripted driver and by tests. While the app is in the
// background a frame passes without running the engine (see Backend).
#include "platform/backend/Backend.h"
#include "platform/core/Engine.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    static constexpr double stepSeconds = 1.0 / 60.0;

    explicit HeadlessBackend(Engine& engine) : engine(engine) {}

    bool RunFrame() override;

private:
    Engine& engine;
};

}  // namespace engine
