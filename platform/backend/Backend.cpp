/*
 * Drives frames through the derived class's RunFrame and keeps the frame count and the one-way
 * ended state.
 */
#include "platform/backend/Backend.h"

#include "platform/core/Application.h"

namespace engine {

uint64_t Backend::Run(uint64_t maxFrames) {
    uint64_t count = 0;
    while (maxFrames == 0 || count < maxFrames) {
        if (!RunFrame()) break;
        ++count;
    }
    return count;
}

void Backend::CallFrameHook() {
    if (frameHook) frameHook(framesRun);
}

void Backend::FinishFrame() {
    ++framesRun;
    if (Application::QuitRequested()) EndLoop();
}

void Backend::EndLoop() {
    // A quit can be noticed in several places; only the first raises the quit event.
    if (ended) return;
    ended = true;
    Application::Quit();
    Application::NotifyQuit();
}

}  // namespace engine
