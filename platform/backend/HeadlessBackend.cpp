/*
 * Runs one fixed engine step per frame without waiting for real time; a quit seen first ends the
 * loop before the hook.
 */
#include "platform/backend/HeadlessBackend.h"

#include "platform/backend/QuitSignals.h"
#include "platform/core/Application.h"

namespace engine {

bool HeadlessBackend::RunFrame() {
    if (Ended()) return false;
    if (Application::QuitRequested() || QuitSignals::Received()) {
        EndLoop();
        return false;
    }
    CallFrameHook();
    if (!Application::IsPaused()) engine.Step(stepSeconds);
    FinishFrame();
    return true;
}

}  // namespace engine
