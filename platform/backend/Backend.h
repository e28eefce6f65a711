#pragma once
// The main loop, behind one small interface so that the program can run in a
// window or without one. A frame is: platform events become input, the
// frame hook runs, the engine runs the frame, the picture is shown.
//
// While the app is in the background (Application::IsPaused) it is
// suspended, as a phone suspends it: frames still pass, so that platform
// events and the hook can bring it back, but the engine does not run, so
// neither scaled nor real game time moves and nothing is drawn. What going
// to the background does (the pause events) has already run by then.
#include <cstdint>
#include <functional>

namespace engine {

class Backend {
public:
    // Called once per frame, after the platform's events of the frame were
    // pushed to the input and before Engine::Step, suspended frames
    // included. The scripted driver uses it to push its own input and look
    // at the game. frameIndex counts from 0.
    using FrameHook = std::function<void(uint64_t frameIndex)>;

    virtual ~Backend() = default;

    // Runs frames until the game asks to quit (Application::Quit), the
    // platform closes the app (a closed window, SIGINT or SIGTERM: see
    // QuitSignals), or, when maxFrames > 0, maxFrames frames have run in
    // this call. Returns the number of frames run.
    uint64_t Run(uint64_t maxFrames = 0);

    // Runs one frame. Returns false, without running anything, once the
    // loop has ended for good.
    virtual bool RunFrame() = 0;

    void SetFrameHook(FrameHook hook) { frameHook = std::move(hook); }
    uint64_t FramesRun() const { return framesRun; }
    // True once the app is quitting; Application::OnQuit has been raised.
    bool Ended() const { return ended; }

protected:
    void CallFrameHook();
    // Counts the frame; if the game asked to quit during it, raises
    // Application::OnQuit once and ends the loop.
    void FinishFrame();
    // Ends the loop now because the platform closes the app.
    void EndLoop();

private:
    FrameHook frameHook;
    uint64_t framesRun = 0;
    bool ended = false;
};

}  // namespace engine
